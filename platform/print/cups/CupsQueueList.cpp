#include "platform/print/cups/CupsQueueList.h"

#include "platform/print/cups/CupsOwners.h"
#include "platform/print/cups/CupsPassword.h"

#include <cstring>

CupsQueueList askQueueList(http_t* http) {
    const IppMessage response = CupsPassword::askingOnce(http, [http] {
        ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
        static const char* const wanted[] = {"printer-name", "printer-is-temporary"};
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
        // The queues of this server, not those it would find on the network for itself.
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_ENUM, "printer-type", 0);
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_ENUM, "printer-type-mask", CUPS_PRINTER_DISCOVERED);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        return IppMessage(cupsDoRequest(http, request, "/"));
    });

    CupsQueueList list;
    list.status = cupsLastError();
    list.text = QString::fromUtf8(cupsLastErrorString());
    if (!response)
        return list;
    // A queue the server made for a network printer, for as long as it is used, is that printer's: it is
    // listed with the network's, by the printer's name.
    QString name;
    bool temporary = false;
    const auto take = [&] {
        if (!name.isEmpty() && !temporary)
            list.names << name;
        name.clear();
        temporary = false;
    };
    for (ipp_attribute_t* attr = ippFirstAttribute(response.get()); attr;
         attr = ippNextAttribute(response.get())) {
        const char* attrName = ippGetName(attr);
        if (!attrName) {
            take();
            continue;
        }
        if (ippGetGroupTag(attr) != IPP_TAG_PRINTER)
            continue;
        if (std::strcmp(attrName, "printer-name") == 0 && ippGetValueTag(attr) == IPP_TAG_NAME)
            name = QString::fromUtf8(ippGetString(attr, 0, nullptr));
        else if (std::strcmp(attrName, "printer-is-temporary") == 0 && ippGetValueTag(attr) == IPP_TAG_BOOLEAN)
            temporary = ippGetBoolean(attr, 0);
    }
    take();
    return list;
}
