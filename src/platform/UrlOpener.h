#pragma once
// Opening a link (a mail address) in the user's own program, behind a replaceable function so that
// tests can see the request and make it fail without starting anything.
#include <QUrl>

#include <functional>

namespace orv::platform {

// Opens the link with the desktop's handler; false when it could not be opened.
bool OpenUrl(const QUrl& url);

// Replaces the opener (tests); an empty function restores the desktop's.
void SetUrlOpener(std::function<bool(const QUrl&)> opener);

}  // namespace orv::platform
