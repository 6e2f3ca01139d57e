/*
 * Opens a link through the shell, and tells the user in the given window when that fails.
 */
#include "ui/OpenLink.h"

#include "platform/os/Shell.h"
#include "ui/LinkFailure.h"

void openLink(QWidget* window, const QString& url) {
    if (!Shell::open(url, SW_SHOWNORMAL))
        tellLinkNotOpened(window, url);
}
