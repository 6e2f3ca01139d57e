/*
 * Builds the messages of the program's exceptions. OS errors carry their code and the system's
 * text, and the math errors carry fixed English messages. File errors go through the Qt
 * translation catalogue under the context "Errors", with the path and the reason filled in.
 */
#include "platform/os/Errors.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>

namespace {
std::string osErrorMessage(int code, const std::string& systemText) {
    // Code 0 gives a generic message and drops the system text.
    if (code == 0)
        return "A call to an OS function failed";
    char head[64];
    // Code 5 gives "System Error.  Code: 5." and a CRLF, followed by the system text; 64 bytes
    // hold this for any int.
    std::snprintf(head, sizeof head, "System Error.  Code: %d.\r\n", code);
    return head + systemText;
}
} // namespace

EOSError::EOSError(int code, const std::string& systemText)
    : Exception(osErrorMessage(code, systemText)), code_(code) {}

EInvalidOp::EInvalidOp() : EMathError("Invalid floating point operation") {}
EZeroDivide::EZeroDivide() : EMathError("Floating point division by zero") {}
EOverflow::EOverflow() : EMathError("Floating point overflow") {}

// %1 takes the path and %2 the reason.
EFCreateError::EFCreateError(const std::string& path, const std::string& reason)
    : Exception(QCoreApplication::translate("Errors", "Не удалось создать файл «%1». %2")
                    .arg(QString::fromStdString(path), QString::fromStdString(reason))
                    .toStdString()) {}

EFWriteError::EFWriteError(const std::string& target, const std::string& reason)
    : Exception(QCoreApplication::translate("Errors", "Не удалось записать в %1. %2")
                    .arg(QString::fromStdString(target), QString::fromStdString(reason))
                    .toStdString()) {}
