#pragma once

#include "modules/klijenti/klijenti_export.h"
#include "platform/dyn.h"
#include "platform/value.h"

#include <QLabel>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

namespace zpv {
class TDsBrowse;
class TPgTable;
class TResult;
namespace gui {
class TIcon;
}
namespace modina2 {
class TDialogEdit;
}
} // namespace zpv

namespace zpv::klijenti {

using Params = std::initializer_list<std::pair<QString, Value>>;

// The shell's process-wide records.
Value sysMember(QStringView global, QStringView name);
QString firmCode();
QWidget *desktopWidget();
QWidget *appWidget();

// A TQuery over template lines (each ended by CR LF) with its parameters.
Value newQuery(const QStringList &lines, Params params = {});
QString expand(const QStringList &lines, Params params);
// A table cursor over a query on the shared connection; no table: read-only.
std::shared_ptr<TPgTable> newCursor(const Value &query, const QString &table = {});

// Runs a templated statement on the shared connection; a failure is shown in the database
// layer's box and answers nullptr.
std::shared_ptr<TResult> runQuery(const QString &sql);
// The rows of a statement as records of name-value pairs ({name, value} arrays).
QList<Value> rowPairs(const QString &sql);
// The first row as a TType record; an empty record when there is none.
Value firstRow(const QString &sql);
QString text(const Value &record, QStringView name);
Value pairsToRecord(const Value &pairs);
// The current row of a cursor as the query selected it (without the cursor's own row number).
Value cursorRow(const TPgTable &cursor);

// A caption bar over a list: dark grey, the caption at the left, icons at its right end.
class ListBar final : public QLabel, public Dyn
{
    Q_OBJECT
public:
    ListBar(QWidget *parent, const QString &caption, QPoint lowerLeft, QSize size,
            const char *font = "10.MS Sans Serif Bold Italic");
    QString className() const override { return QStringLiteral("XbpStatic"); }
};

struct GridSpec
{
    QString scheme;
    QStringList columns;
    ValueList widths;
};
TDsBrowse *newGrid(QWidget *parent, const std::shared_ptr<TPgTable> &cursor, const GridSpec &spec,
                   QPoint lowerLeft, QSize size);
gui::TIcon *newIcon(QWidget *parent, int picture, QPoint lowerLeft, std::function<void()> action);
Value block(std::function<void(std::span<const Value>)> fn);

// "Ne"/"Da" question titled "Pažnja"; true only for "Da".
bool confirm(QWidget *owner, const QString &text);
// The plain box titled "Pažnja".
void warn(const QString &text);
// Calls a function of another deliverable by name; a missing one is shown as the loader's text.
void callDeliverable(QWidget *owner, const QString &library, const QString &function,
                     const ValueList &args);

QString fitted(const QString &text, int length);

// One run of a record dialog: titled by mode, pale green (new) or pale blue (correction),
// centred on its owner (else its parent). Refused modes never make one.
class RecordForm
{
public:
    RecordForm(const Value &parent, const Value &owner, const QString &titlePrefix, bool insert);
    ~RecordForm();
    void add(const QString &name, const Value &initial, const Value &source = {},
             const QString &caption = {}, const Value &picture = {}, const Value &focusOut = {},
             const Value &focusIn = {});
    void create();
    bool run(const Value &focus = {});
    Value value(const QString &name) const;
    // The code of a list field's choice ("arr": Id, "qry": Sifra); NIL when none is chosen.
    Value choice(const QString &name) const;
    modina2::TDialogEdit *dialog() const { return m_dlg.get(); }

private:
    std::unique_ptr<modina2::TDialogEdit> m_dlg;
    QWidget *m_centreOn = nullptr;
    bool m_created = false;
};

// "I", or "U" with a non-empty key: the only calls that open a dialog.
bool modeAccepted(const QString &mode, const QString &key);

} // namespace zpv::klijenti
