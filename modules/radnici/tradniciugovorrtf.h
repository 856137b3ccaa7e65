#pragma once

#include "modules/radnici/radnici_export.h"

#include "gui/tdialog.h"
#include "platform/dyntable.h"

namespace zpv {
class TResult;
namespace gui {
class TIcon;
}
} // namespace zpv

namespace zpv::radnici {

class RtfEdit;

// The template of a contract model filled with a contract's fields (the first row of the
// fill query): each $FIELD takes its value trimmed, texts escaped for RTF in the template's
// code page, numbers and the birth date as they read.
RADNICI_EXPORT QString fillContractTemplate(const QString &rtfTemplate, const TResult &fields);

// Opens the document of the contract `number` for the employee shown by its opener, modally
// over `owner`, as both contract lists open it.
RADNICI_EXPORT void openContractDocument(QWidget *owner, const QString &code, const QString &name,
                                         const QString &jmbg, const QString &number);

// The document of one employment contract ("Ugovor"): the text saved with the contract, or the
// template of its model filled for it; edited, saved into the contract row and printed.
class RADNICI_EXPORT TRadniciUgovorRTF final : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TRadniciUgovorRTF(QWidget *owner = nullptr, QPoint lowerLeft = {293, 133},
                               QSize outer = {800, 480});
    ~TRadniciUgovorRTF() override;

    const Value &inpParam() const { return m_inpParam; }
    void create();
    void onFormLoad();
    void save();
    void print();
    RtfEdit *document() const { return m_rtf; }
    // True when the document shows the saved text, false when the filled template.
    bool savedMode() const { return m_saved; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    QString titleLead() const;
    static const DynTable<TRadniciUgovorRTF> &names();

    Value m_inpParam;
    gui::TIcon *m_icoSav = nullptr;
    gui::TIcon *m_icoPrn = nullptr;
    RtfEdit *m_rtf = nullptr;
    bool m_created = false;
    bool m_saved = false;
};

} // namespace zpv::radnici
