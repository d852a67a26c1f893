/*
 * Keeps one process-wide opener in a function-local static; OpenUrl uses it when set, else asks
 * the desktop.
 */
#include "platform/UrlOpener.h"

#include <QDesktopServices>

namespace orv::platform {

namespace {
UrlOpener& Current() {
    static UrlOpener opener;
    return opener;
}
}  // namespace

bool OpenUrl(const QUrl& url) {
    // An empty opener tests false, so the desktop handles the link instead.
    if (Current()) return Current()(url);
    return QDesktopServices::openUrl(url);
}

void SetUrlOpener(UrlOpener opener) { Current() = std::move(opener); }

}  // namespace orv::platform
