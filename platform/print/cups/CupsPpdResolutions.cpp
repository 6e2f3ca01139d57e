/*
 * Fetches a queue's PPD from the server into a temporary file and returns the resolutions it
 * offers; the file is removed, and the parsed PPD closed, on every way out.
 */
#include "platform/print/cups/CupsPpdResolutions.h"

#include "platform/print/cups/CupsPassword.h"

#include <cups/ppd.h>

#include <unistd.h>

#include <memory>

namespace {

// libcups offers the PPD only as a file of its own making, in the temporary folder.
struct PpdCopy {
    // Left empty so that libcups makes the file and writes its name here; the destructor unlinks
    // only once a name is set.
    char path[1024] = "";
    ~PpdCopy() {
        if (path[0])
            unlink(path);
    }
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
struct PpdClose {
    void operator()(ppd_file_t* ppd) const { ppdClose(ppd); }
};

} // namespace

std::vector<Resolution> askPpdResolutions(CupsSession& session, cups_dest_t* dest) {
    http_t* http = session.connectionOrThrow().get();
    PpdCopy copy;
    time_t modified = 0;
    // With `modified` at zero the whole PPD is fetched; any status but OK yields no resolutions.
    const http_status_t status = CupsPassword::askingOnce(
        http, [&] { return cupsGetPPD3(http, dest->name, &modified, copy.path, sizeof copy.path); });
    if (status != HTTP_STATUS_OK)
        return {};
    const std::unique_ptr<ppd_file_t, PpdClose> ppd(ppdOpenFile(copy.path));
    return resolutionsOfPpd(ppd.get());
}
#pragma GCC diagnostic pop
