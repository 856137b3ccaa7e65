#pragma once

#include "modules/prenix/devices/tinpscanpaldl1.h"

namespace zpv::prenix {

// The import of an SP2 terminal's document: the SP1 dialog whose "Preuzmi fajl iz uređaja"
// reads the terminal over a serial port through the model's transfer program (the port
// remembered per terminal) and fills the file field with the file it wrote; its files carry
// each line's form: "form;id;value".
class PRENIX_EXPORT TInpScanPalML2 final : public TInpScanPalDL1
{
    Q_OBJECT

public:
    explicit TInpScanPalML2(QWidget *owner = nullptr, QPoint lowerLeft = {507, 408}, QSize outer = {360, 200});

    void downLoad() override;

protected:
    QString proposedFile() const override { return {}; }
    TerminalLayout layout() const override { return TerminalLayout::SP2; }
};

} // namespace zpv::prenix
