/*
 * Puts a recorder in place of the https handler around a call, so the test gets the address handed
 * to QDesktopServices instead of a browser starting.
 */
#include "tests/support/opened_address.h"

#include <QDesktopServices>
#include <QObject>

namespace {

class UrlRecorder : public QObject {
    Q_OBJECT
public:
    explicit UrlRecorder(QUrl* target) : target_(target) {}
public slots:
    // Invoked by name through Qt's meta-object system, which Q_OBJECT and the moc include make
    // possible; each open overwrites the previous one.
    void Open(const QUrl& url) { *target_ = url; }

private:
    QUrl* target_;
};

} // namespace

QUrl OpenedAddress(const std::function<void()>& action) {
    QUrl opened;
    UrlRecorder recorder(&opened);
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "Open");
    action();
    // Removes the handler before recorder goes out of scope.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    return opened;
}

#include "opened_address.moc"
