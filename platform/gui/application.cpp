#include "platform/gui/application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/core/executable_path.h"
#include "platform/gui/form.h"
#include "platform/gui/handler_guard.h"
#include "platform/gui/qt_text.h"
#include "platform/gui/thread.h"

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv) {
    if (!QApplication::instance()) ownApp_ = std::make_unique<QApplication>(argc, argv);
    // The main window decides when the program ends, not the last window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    Application = this;
}

TApplication::~TApplication() {
    DestroyForms();
    DropQtTranslation();
    if (Application == this) Application = nullptr;
}

void TApplication::SetQtTextsLanguage(QLocale::Language language) {
    DropQtTranslation();
    // Qt's texts are written in English: that language needs no translation.
    if (language == QLocale::English) return;
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator.get());
        qtTranslator_ = std::move(translator);
    }
}

void TApplication::DropQtTranslation() {
    if (qtTranslator_) QCoreApplication::removeTranslator(qtTranslator_.get());
    qtTranslator_.reset();
}

void TApplication::SetTitle(const UnicodeString& title) {
    // Kept here, not as Qt's application display name: Qt would append that to every other
    // window's caption.
    title_ = title;
}

void TApplication::Adopt(TForm* form) {
    forms_.push_back(form);
}

void TApplication::Run() {
    if (terminated_ || forms_.empty()) return;
    forms_.front()->Show();
    QApplication::exec();
}

void TApplication::Terminate() {
    terminated_ = true;
    QCoreApplication::quit();
}

void TApplication::DestroyForms() {
    TThread::StopAll();
    while (!forms_.empty()) {
        TForm* form = forms_.back();
        FireEvent(form->OnDestroy, form);
        forms_.pop_back();
        delete form;
    }
}

void TApplication::ShowException(const std::exception& error) {
    DisplayException(ExceptionMessage(error));
}

QString MessageBoxTitle() {
    // A program that sets no title is known by its executable's name.
    if (Application && !Application->Title().IsEmpty()) return ToQString(Application->Title());
    return QCoreApplication::applicationName();
}

UnicodeString TApplication::ExeName() const {
    return ::ExeName();
}
