/*
 * Turns the description|patterns filter string into Qt name filters and runs Qt's file dialog in
 * open or save mode, starting at the current FileName and writing the chosen path back to it.
 */
#include "platform/gui/dialogs.h"

#include <QFileDialog>
#include <QFileInfo>

#include "platform/gui/qt_text.h"

QStringList QtNameFilters(const UnicodeString& filter) {
    const QStringList parts = ToQString(filter).split(u'|');
    QStringList result;
    // Entries are read in pairs, so a last description without patterns is dropped:
    // "Bitmaps|*.bmp|Other" gives one filter.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // The description's own "(...)" repeats the patterns with ";"; Qt wants them in one
        // trailing "(...)" separated by blanks.
        if (description.endsWith(u')')) {
            const qsizetype open = description.lastIndexOf(u'(');
            if (open >= 0) description = description.left(open).trimmed();
        }
        const QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        // Example: "Bitmaps (*.bmp;*.dib)|*.bmp;*.dib" gives "Bitmaps (*.bmp *.dib)"; empty
        // entries between semicolons are skipped.
        result << description + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return result;
}

bool TPictureDialog::Execute() {
    QFileDialog dialog(owner_);
    // Qt's own dialog everywhere: it speaks the programs' language whatever the desktop's is.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (save_) {
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The caller decides about an existing file, so the dialog asks nothing.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
    }
    dialog.setNameFilters(QtNameFilters(Filter));
    if (!FileName.IsEmpty()) {
        const QFileInfo current(ToQString(FileName));
        dialog.setDirectory(current.absolutePath());
        dialog.selectFile(current.fileName());
    }
    // A cancelled dialog leaves FileName as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    FileName = FromQString(dialog.selectedFiles().front());
    return true;
}
