#include "gui/tlstsearch.h"

#include "db/pgquery.h"
#include "db/placeholders.h"
#include "gui/gradient.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace zpv {

using namespace gui;

TLstSearch::TLstSearch(QWidget *parent)
    : QGroupBox(parent), m_lista(new QComboBox(this)), m_dugme(new TGradButton(this)),
      m_tekst(new TGradPanel(this))
{
    setFont(platformFont(u"8.MS Sans Serif"));
    setFocusPolicy(Qt::TabFocus);
    resize(240, 42);
    m_lista->setEditable(true);
    m_lista->setInsertPolicy(QComboBox::NoInsert);
    m_lista->setFocusPolicy(Qt::StrongFocus);
    QPalette pal = m_lista->palette();
    pal.setColor(QPalette::Text, platformColor(clr::Blue));
    m_lista->setPalette(pal);
    // The entry part of the platform's combo at {4, -52} of {100, 80}: its top edge at 28.
    placeChild(m_lista, QPoint(4, 4), QSize(100, 24));
    m_lista->lineEdit()->installEventFilter(this);
    connect(m_lista, &QComboBox::activated, this, [this] { odaberi(); });

    m_dugme->caption = QStringLiteral("?");
    m_dugme->clrDisplay = platformColor(clr::DarkPink);
    m_dugme->setFocusPolicy(Qt::StrongFocus);
    placeChild(m_dugme, QPoint(108, 4), QSize(12, 24));
    connect(m_dugme, &TGradButton::activated, this, [this] { search(); });

    m_tekst->textColor = platformColor(clr::DarkPink);
    m_tekst->align = 0;
    placeChild(m_tekst, QPoint(124, 4), QSize(112, 24));
}

bool TLstSearch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lista->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            search();
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

void TLstSearch::setData(const Value &source, const Value &trs, const Value &vars)
{
    if (!source.isNil())
        m_query = source;
    if (m_query.isNil())
        return;
    m_data = Value::array();
    m_item = 0;
    const QString typed = m_lista->currentText();
    m_lista->clear();
    m_lista->setEditText(typed);
    if (m_query.isText()) {
        m_trs = trs.isArray() ? trs : Value::array();
        m_vars = vars.isArray() ? vars : Value::array();
    } else {
        ValueList rows;
        for (int i = 0; i < m_query.size(); ++i) {
            const Value row = m_query.at(i);
            const QString code = row.at(0).text();
            // The list shows the name as given, only its trailing blanks cut.
            QString name = row.at(1).text();
            while (name.endsWith(u' '))
                name.chop(1);
            m_lista->addItem(name);
            rows.push_back(Value::list(code, code + u'-' + row.at(1).text().trimmed()));
        }
        m_data = Value::array(std::move(rows));
        m_lista->setCurrentIndex(-1);
        m_lista->setEditText(typed);
    }
}

Value TLstSearch::getData() const
{
    return m_item > 0 ? m_data.at(m_item - 1).at(0) : Value();
}

int TLstSearch::findRow(const QString &text) const
{
    const QString upper = text.toUpper();
    for (int i = 0; i < m_data.size(); ++i) {
        const Value row = m_data.at(i);
        if (row.at(0).toDisplayString() == text || row.at(1).text().toUpper().contains(upper))
            return i + 1;
    }
    return 0;
}

bool TLstSearch::choose(int row)
{
    m_item = row;
    if (row > 0) {
        m_lista->setCurrentIndex(row - 1);
        m_tekst->setCaption(m_data.at(row - 1).at(1).text());
        return true;
    }
    m_tekst->setCaption(QString());
    return false;
}

bool TLstSearch::search()
{
    const QString typed = m_lista->currentText().trimmed();
    if (typed.isEmpty())
        return choose(0);
    if (!m_query.isText())
        return choose(findRow(typed));

    m_data = Value::array();
    m_item = 0;
    QString sql = m_query.text();
    QStringList fragments;
    for (int i = 0; i < m_trs.size(); ++i)
        fragments << m_trs.at(i).text();
    ValueList values{Value(typed)};
    for (int i = 0; i < m_vars.size(); ++i)
        values.push_back(m_vars.at(i));
    toPgTra(sql, fragments);
    toPgSet(sql, values); // the typed text only ever becomes one quoted literal
    m_lista->clear();
    m_lista->setEditText(typed);
    const ResultPtr r = PGUSE(nullptr, Value(sql));
    ValueList rows;
    for (int row = 0; r && r->cols() >= 2 && row < r->rows(); ++row) {
        const QString code = r->cell(row, 0).toDisplayString();
        const QString name = r->cell(row, 1).toDisplayString().trimmed();
        m_lista->addItem(name);
        rows.push_back(Value::list(r->cell(row, 0), code + u'-' + name));
    }
    if (r)
        PGCLOSE(r);
    m_data = Value::array(std::move(rows));
    return choose(m_data.size() > 0 ? 1 : 0);
}

bool TLstSearch::odaberi()
{
    const QString text = m_lista->currentText().trimmed();
    return choose(text.isEmpty() ? 0 : findRow(text));
}

bool TLstSearch::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"Query"))
        out = m_query;
    else if (sameName(name, u"Data"))
        out = m_data;
    else if (sameName(name, u"Item"))
        out = m_item;
    else if (sameName(name, u"aTrs"))
        out = m_trs;
    else if (sameName(name, u"aVar"))
        out = m_vars;
    else
        return false;
    return true;
}

bool TLstSearch::setMember(QStringView name, const Value &value)
{
    if (sameName(name, u"Query"))
        m_query = value;
    else if (sameName(name, u"aTrs"))
        m_trs = value;
    else if (sameName(name, u"aVar"))
        m_vars = value;
    else
        return false;
    return true;
}

bool TLstSearch::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    const auto arg = [&](size_t i) { return i < args.size() ? args[i] : Value(); };
    result = objectValue(this);
    if (sameName(name, u"SetData"))
        setData(arg(0), arg(1), arg(2));
    else if (sameName(name, u"GetData"))
        result = getData();
    else if (sameName(name, u"Search"))
        result = search();
    else if (sameName(name, u"Odaberi"))
        result = odaberi();
    else if (sameName(name, u"Create") || sameName(name, u"Init"))
        show();
    else
        return false;
    return true;
}

} // namespace zpv
