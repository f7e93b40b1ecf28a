#include "tests/support/file_dialog_answer.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QtTest/QTest>
#include <gtest/gtest.h>

void AnswerFileDialog(const QString& path, QStringList* filters) {
    OnNextDialog<QFileDialog>([path, filters](QFileDialog* dialog) {
        *filters = dialog->nameFilters();
        if (path.isEmpty()) {
            dialog->reject();
        } else {
            // Typed into the file name box and confirmed with Enter, as a person would.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(path);
            QTest::keyClick(name, Qt::Key_Return);
        }
    });
}
