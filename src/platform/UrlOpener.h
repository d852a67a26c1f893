#pragma once
// Opening a link (a "mailto:" address) with the user's program for it. The Qt one asks the desktop;
// a test installs its own opener to see the link and to make it fail.
#include <QUrl>

#include <functional>

namespace orv::platform {

using UrlOpener = std::function<bool(const QUrl&)>;

// True when the desktop took the link.
bool OpenUrl(const QUrl& url);
// Installs an opener; an empty one restores the desktop's.
void SetUrlOpener(UrlOpener opener);

}  // namespace orv::platform
