#pragma once

// A password's way, file by file. The print server asks libcups, whose callback is
// platform/print/cups/CupsPassword.h: it keeps a password given for the run in a platform/os/Secret.h and
// puts the question below to the prompt the program set through the backend (platform/print/PrintBackend.h):
// the window's, ui/PasswordOnUiThread.h, which shows ui/PasswordDialog.h on the user-interface thread
// (set in app/Program.cpp), or the command line's, app/TerminalPassword.h (set in app/CommandLine.cpp).

#include "platform/os/Secret.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>

// A print server's question for a user's password, as the one who answers it sees it.
struct PasswordQuestion {
    QString user;
    QString server;
    // The last password given for this question was not accepted.
    bool notAccepted = false;
};

// The user's answer: the password as UTF-8, in memory of its own from the moment it is typed, and the user
// it is for when that is not the one asked about (a print account other than the login).
struct PasswordAnswer {
    PasswordAnswer(Secret p, QString u = {}) : password(std::move(p)), user(std::move(u)) {}
    Secret password;
    QString user; // empty: the user asked about
};

// Who answers; nothing when the user declines.
using PasswordPrompt = std::function<std::optional<PasswordAnswer>(const PasswordQuestion& question)>;
