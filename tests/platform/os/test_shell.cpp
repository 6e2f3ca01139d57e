/*
 * Checks how Shell strips one pair of surrounding quotes from a text to get a URL, and that
 * Shell::open hands its text and show command to the opener installed with setOpener.
 */
#include "platform/os/Shell.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Only one outer pair of quotes is removed. A lone quote or an empty text comes back as it was.
TEST(Shell, ReadsATextAsTheDesktopShellReadsAFileArgument) {
    struct Case {
        const char* text;
        const char* url;
    } cases[] = {
        {"http://vornel.example", "http://vornel.example"},
        {"\"http://vornel.example/support.php\"", "http://vornel.example/support.php"},
        {"\"\"http://a\"\"", "\"http://a\""}, // only one pair comes off
        {"\"", "\""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Shell::urlFromShellText(QString::fromUtf8(c.text)), QString::fromUtf8(c.url));
    }
}

TEST(Shell, OpenGoesToTheInstalledOpenerWithItsShowCommand) {
    std::vector<std::pair<QString, int>> opened;
    // The opener captures opened by reference, so it is cleared before the vector goes out of
    // scope.
    Shell::setOpener([&](const QString& text, int show) {
        opened.emplace_back(text, show);
        return true;
    });
    Shell::open(QStringLiteral("\"http://vornel.example\""), SW_SHOWNORMAL);
    Shell::setOpener({});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, QStringLiteral("\"http://vornel.example\""));
    // The opener receives the text still quoted. SW_SHOWNORMAL has the value 1.
    EXPECT_EQ(opened[0].second, 1);
}

} // namespace
