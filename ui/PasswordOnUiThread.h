#pragma once

// A password's whole way, from the server's question on: platform/print/PasswordQuestion.h.

#include "platform/print/PasswordQuestion.h"

// The password dialog, asked from whichever thread the print server's question came on: it is shown on the
// user-interface thread while the asking thread waits for the answer.
std::optional<PasswordAnswer> askPrintServerPasswordOnUiThread(const PasswordQuestion& question);
