#pragma once

#include "gui/modina_export.h"
#include "platform/dyn.h"

#include <QDialog>

#include <optional>

namespace zpv::gui {
class GridModel;
class GridView;
} // namespace zpv::gui

namespace zpv {

// The title-less popup of PSELECT: one grid over a result set, Enter or a double click picks
// the row (result 1), Esc or closing gives 2. The result's current row follows the grid.
class MODINA_EXPORT TBrwSelect : public QDialog, public Dyn
{
    Q_OBJECT

public:
    // `pictures`: one entry per column, NIL/""/0 default, a number a width, a text a picture.
    TBrwSelect(const Value &result, const Value &pictures, int fontSize, QWidget *owner);
    // Made empty: scripts set Ds and Picture, then Create builds the grid.
    explicit TBrwSelect(QWidget *owner, int fontSize = 10);
    // Builds the grid over `ds` (again, when called twice).
    void create();
    gui::GridView *view() const { return m_view; }
    gui::GridModel *model() const { return m_model; }

    Value ds;
    Value picture;
    int modalResult = 0;

    QString className() const override { return QStringLiteral("TBrwSelect"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    gui::GridView *m_view;
    QWidget *m_grip;
    gui::GridModel *m_model = nullptr;
    int m_fontSize;
};

// The pick dialog's size as the settings store keeps it: "{w, h}".
MODINA_EXPORT std::optional<QSize> parseStoredSize(const QString &text);
MODINA_EXPORT QString storedSizeText(QSize size);
// Width estimated from the current row: characters of its text values times the font size.
MODINA_EXPORT int estimatedPickWidth(const Value &result, int fontSize);

// Lets the user pick one row of `result` in a popup under `anchor`; returns a TType with one
// member per column of the picked row and Ok, or only Ok false. The size is remembered under
// "Forms\pSelect" by the anchor's Cargo text.
MODINA_EXPORT Value PSELECT(const Value &owner, const Value &anchor, const Value &result,
                            int fontSize = 10, int width = 0, const Value &pictures = Value());

} // namespace zpv
