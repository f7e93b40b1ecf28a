#pragma once
// Answers a window program's dialogs as a person would, for tests that choose File/Open or
// File/Save as, or that look at a dialog before closing it.

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

// Hands the next dialog of its kind that opens to act, which must close it.
template <class Dialog> void OnNextDialog(std::function<void(Dialog*)> act) {
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        Dialog* dialog = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<Dialog*>(window); d && d->isVisible()) dialog = d;
        }
        if (!dialog) return;
        poll->stop();
        poll->deleteLater();
        act(dialog);
    });
    poll->start();
}

// Answers the next file dialog that opens: types path into its name box and confirms it, or
// cancels when path is empty. The dialog's filters are stored in *filters.
void AnswerFileDialog(const QString& path, QStringList* filters);
