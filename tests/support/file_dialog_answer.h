#pragma once
// Answers a window program's file dialog as a person would, for tests that choose File/Open or
// File/Save as.

#include <QString>
#include <QStringList>

// Answers the next file dialog that opens: types path into its name box and confirms it, or
// cancels when path is empty. The dialog's filters are stored in *filters.
void AnswerFileDialog(const QString& path, QStringList* filters);
