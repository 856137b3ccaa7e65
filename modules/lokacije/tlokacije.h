#pragma once

#include "gui/tdialog.h"

#include <memory>

class QLabel;

namespace zpv {
class TDsBrowse;
class TDsListBox;
class TPgTable;
} // namespace zpv

namespace zpv::lokacije {

// "Sifarnik lokacija": a state and one of its places are chosen and confirmed; two grids then
// list the place's local communities and streets, each with icons to add, correct and delete.
class TLokacije : public gui::TDialog
{
    Q_OBJECT

public:
    // The two lists of the window, told apart by what they list.
    enum class Kind { Mz, Ulice };

    explicit TLokacije(QWidget *owner);
    ~TLokacije() override;

    void selDrzave();
    void selMesta();
    void add(Kind kind);
    void upd(Kind kind);
    void del(Kind kind);

    TDsListBox *states() const { return m_lstDrzave; }
    TDsListBox *places() const { return m_lstMesta; }
    TPgTable &dataSet(Kind kind) const;
    TDsBrowse *grid(Kind kind) const;
    QLabel *header(Kind kind) const;

    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    struct List;
    List &list(Kind kind) const;
    void buildList(Kind kind, int x);

    TDsListBox *m_lstDrzave = nullptr;
    TDsListBox *m_lstMesta = nullptr;
    std::unique_ptr<List> m_mz;
    std::unique_ptr<List> m_ulice;
};

} // namespace zpv::lokacije
