/*
 * Collects one page's pixel runs and, at endDoc, makes them into a PDF sized by caps worked out
 * once from the settings.
 */
#include "platform/print/PdfJobContext.h"

#include "platform/draw/DevicePagePdf.h"
#include "platform/print/DeviceCaps.h"

#include <utility>

// page_ is sized from caps_, so caps_ must be declared before page_.
PdfJobContext::PdfJobContext(const DocumentSettings& settings)
    : settings_(settings), caps_(deviceCapsFor(settings)), page_(caps_.horzRes, caps_.vertRes) {}

void PdfJobContext::startDoc(const QString& title) {
    title_ = title.toUtf8();
    page_.clear();
}

void PdfJobContext::startPage() {
    page_.clear();
}

void PdfJobContext::endDoc() {
    const QByteArray pdf = devicePagePdf(pageGeometryFor(settings_), page_.marks());
    page_.clear();
    submit(title_, pdf, abortProc_);
}
