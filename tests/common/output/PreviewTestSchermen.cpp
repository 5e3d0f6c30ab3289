/*
 * Saves a plain BMP per capture, white for odd pages, light grey for even.
 */
#include "PreviewTestSchermen.h"

#include "shell/FormRegistry.h"

void ServiceRapportScherm::CreateServiceRapport() {
    ++opnames;
    const int pagina = FormRegistry::Get<PreServiceRapportScherm>().cpPaginaNr;
    QImage beeld(400, 560, QImage::Format_RGB32);
    beeld.fill(pagina % 2 ? Qt::white : Qt::lightGray);
    // A one-page report gets no number; page 2 of 3 appends "2".
    const QString nummer = paginas > 1 ? QString::number(pagina) : QString();
    beeld.save(QDir(map).filePath(naam + nummer + ".bmp"), "BMP");
}
