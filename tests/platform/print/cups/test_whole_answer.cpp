// An answer read whole and then parsed is the answer libcups reads off the socket a field at a time: every
// attribute, value and status the same, for a printer's long media lists as for a refusal.
#include "PrivateCups.h"
#include "platform/print/cups/CupsOwners.h"
#include "platform/print/cups/CupsWholeAnswer.h"

#include <gtest/gtest.h>

#include <cups/cups.h>

#include <QString>
#include <QStringList>

#include <iterator>
#include <memory>
#include <string>

namespace {

// Lets the unique_ptr close the connection with httpClose on every way out of the test, including
// an ASSERT that returns early.
struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

// Connects to the server and port libcups is set up for, with any address family, blocking, and a
// 5000 ms timeout. If httpConnect2 fails it returns null, so the Connection is empty, which the
// test checks with ASSERT_TRUE.
Connection connectToServer() {
    return Connection(
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr));
}

// Builds a Get-Printer-Attributes request for the queue. A fresh one is built for each call
// because cupsDoRequest takes the request it is given and frees it.
ipp_t* attributesRequest(const char* queue) {
    static const char* const wanted[] = {"media-col-database",
                                         "media-supported",
                                         "media-default",
                                         "printer-resolution-supported",
                                         "printer-resolution-default",
                                         "printer-name",
                                         "printer-make-and-model",
                                         "document-format-supported"};
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     queue);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    // The count comes from std::size, so adding a name to the list keeps the count right.
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(wanted)), nullptr, wanted);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

// The status, then every attribute as "group name syntax: values", in the answer's order.
QStringList described(ipp_t* answer) {
    // The numeric status comes first, so that two refusals are compared as well as two full
    // answers.
    QStringList lines{QString::number(ippGetStatusCode(answer))};
    for (ipp_attribute_t* attr = ippFirstAttribute(answer); attr; attr = ippNextAttribute(answer)) {
        // With no buffer, ippAttributeString returns the length of the text without its
        // terminator, so one byte is added. For example, a value of "300dpi" gives 6, the string
        // gets 7 bytes, and the second call fills them.
        std::string value(ippAttributeString(attr, nullptr, 0) + 1, '\0');
        ippAttributeString(attr, value.data(), value.size());
        lines << QStringLiteral("%1 %2 %3: %4")
                     .arg(ippGetGroupTag(attr))
                     .arg(QString::fromUtf8(ippGetName(attr) ? ippGetName(attr) : "-"))
                     .arg(ippGetValueTag(attr))
                     .arg(QString::fromUtf8(value.c_str()));
    }
    return lines;
}

TEST(WholeAnswer, SameAsReadAFieldAtATime) {
    // Starts from an empty private CUPS with two queues that differ in format and options. "Gone"
    // is never added, so asking for it is refused.
    PrivateCups::deleteAll();
    PrivateCups::addQueue(QStringLiteral("Whole"), QStringLiteral("pdf"), QStringLiteral("300dpi"));
    PrivateCups::addQueue(QStringLiteral("Letters"), QStringLiteral("ps"), {}, QStringLiteral("Letter"));
    const Connection http = connectToServer();
    ASSERT_TRUE(http);
    for (const char* queue : {"Whole", "Letters", "Gone"}) {
        SCOPED_TRACE(queue);
        // Twice over one connection each way, as the program asks: nothing of one answer is left for the
        // next.
        for (int round = 0; round < 2; ++round) {
            const IppMessage fieldByField(cupsDoRequest(http.get(), attributesRequest(queue), "/"));
            // The same request is asked twice over the same connection, once through cupsDoRequest
            // and once whole. The two answers must describe the same lines, status included.
            const IppMessage whole = askWhole(http.get(), attributesRequest(queue), "/");
            ASSERT_TRUE(fieldByField);
            ASSERT_TRUE(whole);
            EXPECT_EQ(described(whole.get()), described(fieldByField.get()));
        }
    }
    // The loop would also pass if both paths returned nothing useful, so these checks confirm it
    // compared real answers. "Whole" answers OK with more than ten media collections, and "Gone"
    // gives a not-found status rather than a null answer.
    const IppMessage whole = askWhole(http.get(), attributesRequest("Whole"), "/");
    EXPECT_EQ(ippGetStatusCode(whole.get()), IPP_STATUS_OK);
    EXPECT_GT(ippGetCount(ippFindAttribute(whole.get(), "media-col-database", IPP_TAG_BEGIN_COLLECTION)), 10);
    const IppMessage gone = askWhole(http.get(), attributesRequest("Gone"), "/");
    EXPECT_EQ(ippGetStatusCode(gone.get()), IPP_STATUS_ERROR_NOT_FOUND);
}

} // namespace
