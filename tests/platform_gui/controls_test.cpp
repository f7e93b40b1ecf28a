/*
 * Checks TMemo line splitting, TForm client size with a bottom status bar, OnResize, TEdit text
 * and ShowModal results. The modal test closes the form from a zero-delay timer, which fires only
 * once ShowModal's event loop is running.
 */
#include "platform/gui/controls.h"

#include <QTimer>
#include <gtest/gtest.h>

#include "platform/gui/form.h"
#include "platform/gui/status_bar.h"

TEST(Memo, LinesSplitAtEveryLineEndAndTheLastLineEndStartsNoLine) {
    struct Case {
        const char16_t* text;
        std::vector<UnicodeString> lines;
    };
    // CR LF, a lone LF and a lone CR each end a line. A final line end starts no empty line, but
    // an empty line between two line ends is kept, and so are surrounding spaces.
    const Case cases[] = {
        {u"", {}},
        {u"/p/a.jpg\r\n/p/b.png\r\n", {u"/p/a.jpg", u"/p/b.png"}},
        {u"a\r\nb", {u"a", u"b"}},
        {u"a\nb\rc", {u"a", u"b", u"c"}},
        {u"a\r\n\r\nb\r\n", {u"a", u"", u"b"}},
        {u" a \r\n", {u" a "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(UnicodeString(c.text).ToUtf8());
        TMemo memo(nullptr);
        memo.SetText(c.text);
        ASSERT_EQ(memo.LineCount(), static_cast<int>(c.lines.size()));
        for (int i = 0; i < memo.LineCount(); ++i)
            EXPECT_EQ(memo.Line(i), c.lines[static_cast<std::size_t>(i)]);
    }
}

TEST(Form, ClientSizeExcludesNothingButTheMenuAndKeepsTheStatusBarAtTheBottom) {
    TForm form;
    TStatusBar* bar = new TStatusBar(&form, 19);
    bar->AddPanel(200, taCenter);
    bar->AddPanel(50, taLeftJustify);
    // The client height of 300 includes the 19-pixel status bar, which sits at y 281 = 300 - 19
    // across the full 400 width.
    form.SetClientSize(400, 300);
    EXPECT_EQ(form.ClientWidth(), 400);
    EXPECT_EQ(form.ClientHeight(), 300);
    EXPECT_EQ(bar->geometry(), QRect(0, 281, 400, 19));
    bar->SetPanelText(1, u"/pictures/photo.jpg");
    EXPECT_EQ(bar->PanelText(1), UnicodeString(u"/pictures/photo.jpg"));
    // A panel whose text was never set reads as empty.
    EXPECT_EQ(bar->PanelText(0), UnicodeString());
}

TEST(Form, OnResizeRunsWhenTheClientAreaChangesSize) {
    TForm form;
    int resizes = 0;
    form.OnResize = [&](TObject*) { ++resizes; };
    form.SetClientSize(300, 200);
    form.show();
    // Resizes during show are counted before the change, so only a further rise is checked.
    const int afterShow = resizes;
    form.SetClientSize(320, 200);
    EXPECT_GT(resizes, afterShow);
    EXPECT_EQ(form.ClientWidth(), 320);
}

TEST(Edit, TextRoundTripsRussianWords) {
    TEdit edit(nullptr, 0, 0, 50, 21);
    edit.SetText(u"очень высокий");
    EXPECT_EQ(edit.Text(), UnicodeString(u"очень высокий"));
}

TEST(Form, ShowModalReturnsTheModalResultOrCancelWhenClosed) {
    TForm form;
    form.SetClientSize(100, 80);
    // The zero-delay timer fires inside ShowModal's loop, so CloseModal(mrOk) ends a running modal
    // form.
    QTimer::singleShot(0, [&] { form.CloseModal(mrOk); });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_FALSE(form.isVisible());
    QTimer::singleShot(0, [&] { form.close(); });
    // Closing without setting a result makes ShowModal return mrCancel.
    EXPECT_EQ(form.ShowModal(), mrCancel);
}
