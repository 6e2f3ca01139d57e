/*
 * Finds a queue on the server in two steps. askQueueKnown asks for the queue's printer-name alone
 * and reads only the status libcups leaves in cupsLastError, and only a queue the server knows
 * goes on to cupsGetNamedDest. Both requests go through CupsPassword::askingOnce, and a declined
 * password and a failing server each end in their own exception.
 */
#include "platform/print/cups/CupsDestLookup.h"

#include "platform/print/cups/CupsPassword.h"

// HTTP_URI_CODING_ALL escapes the queue name into the path; the host is localhost at the current
// IPP port.
QByteArray queueUri(const QString& name) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", name.toUtf8().constData());
    return QByteArray(uri);
}

IppMessage askQueueAttribute(http_t* http, const QString& name, const char* attribute) {
    return CupsPassword::askingOnce(http, [&] {
        ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                     queueUri(name).constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, attribute);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        return IppMessage(cupsDoRequest(http, request, "/"));
    });
}

QueueAnswer askQueueKnown(http_t* http, const QString& name) {
    // The answer itself is dropped: the status alone tells success, not-found and any other
    // failure apart.
    askQueueAttribute(http, name, "printer-name");
    const ipp_status_t status = cupsLastError();
    if (status <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return QueueAnswer::Known;
    return status == IPP_STATUS_ERROR_NOT_FOUND ? QueueAnswer::Unknown : QueueAnswer::Failed;
}

CupsDest lookUpDest(CupsSession& session, const QString& name) {
    CupsConnection& connection = session.connectionOrThrow();
    // Asked first because libcups looks for a name the server does not know on the network instead, for a
    // second, and over a connection of its own that nothing bounds.
    switch (askQueueKnown(connection.get(), name)) {
    case QueueAnswer::Unknown:
        return nullptr;
    case QueueAnswer::Failed:
        if (CupsPassword::declined())
            throw CupsPassword::declinedError();
        session.throwIfServerFailed();
        return nullptr;
    case QueueAnswer::Known:
        break;
    }
    // The first request's wait counts no more against the second.
    connection.progressed();
    http_t* http = connection.get();
    CupsDest dest = CupsPassword::askingOnce(
        http, [&] { return CupsDest(cupsGetNamedDest(http, name.toUtf8().constData(), nullptr)); });
    if (!dest && CupsPassword::declined())
        throw CupsPassword::declinedError();
    if (!dest)
        session.throwIfServerFailed();
    return dest;
}
