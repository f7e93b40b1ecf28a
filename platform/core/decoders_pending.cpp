// Placeholders until the decoders land; each refuses with a clear message.
#include "exception.h"
#include "file_stream.h"
#include "gif_image.h"
#include "jpeg_image.h"
#include "png_image.h"

void TBitmap::LoadFromFile(const UnicodeString& fileName) { ThrowFileError(fileName, "BMP decoding is not built yet"); }
void TPngImage::LoadFromFile(const UnicodeString& fileName) { ThrowFileError(fileName, "PNG decoding is not built yet"); }
void TGIFImage::LoadFromFile(const UnicodeString& fileName) { ThrowFileError(fileName, "GIF decoding is not built yet"); }
void TJPEGImage::LoadFromFile(const UnicodeString& fileName) { ThrowFileError(fileName, "JPEG decoding is not built yet"); }
void TJPEGImage::LoadFromStream(TStream&, const UnicodeString& fileName) { ThrowFileError(fileName, "JPEG decoding is not built yet"); }
void TJPEGImage::LoadFromMemory(const std::uint8_t*, std::size_t, const UnicodeString& sourceName) { ThrowFileError(sourceName, "JPEG decoding is not built yet"); }
// The message is headed by the stream's Name(), since this method takes no file name.
void TJPEGImage::SaveToStream(TStream& stream) { ThrowFileError(stream.Name(), "JPEG encoding is not built yet"); }
std::vector<std::uint8_t> TJPEGImage::SaveToMemory() { throw Exception("JPEG encoding is not built yet"); }
