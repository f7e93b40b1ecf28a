#include "tests/support/file_dialog_answer.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

void AnswerFileDialog(const QString& path, QStringList* filters) {
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, path, filters] {
        QFileDialog* dialog = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<QFileDialog*>(window); d && d->isVisible()) dialog = d;
        }
        if (!dialog) return;
        poll->stop();
        poll->deleteLater();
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
    poll->start();
}
