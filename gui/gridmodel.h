#pragma once

#include "gui/gridsource.h"
#include "gui/modina_export.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>

#include <memory>
#include <optional>


namespace zpv::gui {

// How one part of a column (data, heading or footer) looks when the form's column attributes
// say so; what is left unset keeps the grid's own look.
struct GridPartLook
{
    QColor fg, bg;
    std::optional<QFont> font;
    std::optional<Qt::Alignment> align;
    std::optional<int> height; // heading and footer
};

// One column of a grid: which field it shows and how.
struct GridColumn
{
    int field = 0; // position in the source, from 1
    QString name;  // the field name as the form gave it
    QString caption;
    char type = 'C';
    Value picture; // NIL, a text picture, or a width in characters
    std::optional<int> width;
    QString toolTip;
    QString footer;
    GridPartLook data, heading, foot;
    QColor cursorFg, cursorBg; // the cursor row's colours in this column
};

// Applies the platform's column presentation pairs {code, value} in order (later pairs win):
// data 101 text colour, 102 background, 103/104 cursor row text/background, 105 font,
// 110 alignment; 116 width in characters; heading 117 text colour, 118 background, 119 font,
// 120 height, 121 alignment, 123 caption; footer 124 text colour, 125 background, 126 font,
// 127 height, 128 alignment, 130 caption. Colours are colour numbers, fonts compound names,
// alignments 0 left and 2 right. Other codes (the layout codes 111-115) are left out.
MODINA_EXPORT void applyColumnAttributes(GridColumn &column, const Value &pairs);

// The one model of every grid over a data set or result set. DisplayRole is formatted text,
// EditRole/ValueRole the raw Value; rows are read through the source at paint time.
class MODINA_EXPORT GridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role {
        ValueRole = Qt::UserRole + 1,
        OidRole,        // the row's "oid" field, when the source has one
        ImageNumberRole, // the bitmap of a logical cell: 21 true, 22 false, 20 no value
        FooterRole,     // header data: the footer text of a column
        FooterAlignmentRole,
        FooterFontRole,
        FooterForegroundRole,
        FooterBackgroundRole,
        HeadingHeightRole, // header data: a height the column asks for, in pixels
        FooterHeightRole,
        CursorForegroundRole, // cell colours while the cell is in the cursor row
        CursorBackgroundRole
    };

    explicit GridModel(std::unique_ptr<GridSource> source, QObject *parent = nullptr);
    ~GridModel() override;

    GridSource *source() const { return m_source.get(); }
    // The form's choice of columns (empty: every field that is not hidden).
    static QList<GridColumn> makeColumns(const GridSource &source, const QStringList &names,
                                         const Value &pictures, const Value &toolTips);
    void setColumns(QList<GridColumn> columns);
    const QList<GridColumn> &columns() const { return m_columns; }
    int columnOf(const QString &name) const; // by ColNames entry, upper-cased; -1 when none

    // Row backgrounds alternate starting with `first`; null colours leave the view's own.
    void setColours(QColor first, QColor second, QColor text);
    void setCaption(int column, const QString &text);
    void setFooter(int column, const QString &text);
    QString displayText(int row, int column) const;

    // A change code of the data set (1..6): the matching model signals.
    void applyChange(int code);
    // Everything read again (IndexOn, a new result).
    void reload();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

Q_SIGNALS:
    // A row was appended: the grid goes to the last row.
    void rowAppended();

private:
    std::unique_ptr<GridSource> m_source;
    QList<GridColumn> m_columns;
    int sourceRow(int row) const;

    int m_rows = 0;
    int m_oidField = 0;
    // While a removal is announced the data set has already lost the row: rows below it are
    // read one higher, so the model still answers with its state before the removal.
    int m_removing = -1;
    QColor m_first, m_second, m_text;
};

} // namespace zpv::gui
