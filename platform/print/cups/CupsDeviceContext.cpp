/*
 * Binds a PdfJobContext to one CUPS queue, handing each finished PDF, with its title and abort
 * callback, to submitCupsJob along with the queue and the settings kept here.
 */
#include "platform/print/cups/CupsDeviceContext.h"

#include "platform/print/cups/CupsJob.h"

CupsDeviceContext::CupsDeviceContext(const QString& queue, const DocumentSettings& settings)
    : PdfJobContext(settings), queue_(queue), settings_(settings) {}

void CupsDeviceContext::submit(const QByteArray& title, const QByteArray& pdf,
                               const std::function<bool()>& abortProc) {
    submitCupsJob(queue_, settings_, title, pdf, abortProc);
}
