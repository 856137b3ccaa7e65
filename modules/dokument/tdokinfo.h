#pragma once

#include "modules/dokument/dokument_export.h"

#include "gui/tdialog.h"

class QPlainTextEdit;
class QPushButton;

namespace zpv::dokument {

// The note of a document (line number 0) or of one of its lines: shown, saved, deleted. The
// note is keyed by firm, document and line; a save writes the one row of that key, whichever
// workstation wrote it first.
class DOKUMENT_EXPORT TDokInfo : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TDokInfo(QWidget *owner = nullptr, QPoint lowerLeft = {}, QSize outer = {400, 260});

    Value inpParam; // DokId, DokStav: set before create()
    void create();
    void onFormLoad();
    void snimi();
    void obrisi();

    QPlainTextEdit *edtInfo() const { return m_edtInfo; }
    QPushButton *btnSnimi() const { return m_btnSnimi; }
    QPushButton *btnBrisi() const { return m_btnBrisi; }
    QPushButton *btnOdustani() const { return m_btnOdustani; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    QPlainTextEdit *m_edtInfo = nullptr;
    QPushButton *m_btnSnimi = nullptr;
    QPushButton *m_btnBrisi = nullptr;
    QPushButton *m_btnOdustani = nullptr;
};

} // namespace zpv::dokument
