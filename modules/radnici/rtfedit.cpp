#include "modules/radnici/rtfedit.h"

#include "gui/elementdyn.h"
#include "modules/radnici/rtftext.h"

#include <QPrinter>

namespace zpv::radnici {

RtfEdit::RtfEdit(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(true);
}

QString RtfEdit::textRtf() const
{
    if (!document()->isModified())
        return m_rtf;
    return writeRtf(document(), m_codePage);
}

void RtfEdit::setTextRtf(const QString &rtf)
{
    m_rtf = rtf;
    m_codePage = rtf.trimmed().isEmpty() ? 1250 : rtfCodePage(rtf);
    readRtf(rtf, document());
    document()->setModified(false);
    moveCursor(QTextCursor::Start);
}

void RtfEdit::print(QPrinter *printer) const
{
    document()->print(printer);
}

bool RtfEdit::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"TextRtf")) {
        out = Value(textRtf());
        return true;
    }
    if (sameName(name, u"Locked")) {
        out = Value(isReadOnly());
        return true;
    }
    if (sameName(name, u"UsePopupMenu")) {
        out = Value(contextMenuPolicy() == Qt::DefaultContextMenu);
        return true;
    }
    return gui::elementGetMember(this, name, out);
}

bool RtfEdit::setMember(QStringView name, const Value &value)
{
    if (sameName(name, u"TextRtf")) {
        setTextRtf(value.text());
        return true;
    }
    if (sameName(name, u"Locked")) {
        setReadOnly(value.logical());
        return true;
    }
    if (sameName(name, u"UsePopupMenu")) {
        setContextMenuPolicy(value.logical() ? Qt::DefaultContextMenu : Qt::NoContextMenu);
        return true;
    }
    if (sameName(name, u"Scrollbars")) {
        const int bars = value.toInt();
        setHorizontalScrollBarPolicy(bars & 1 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(bars & 2 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        return true;
    }
    if (sameName(name, u"Appearance")) {
        setFrameShadow(value.toInt() == 1 ? QFrame::Sunken : QFrame::Plain);
        return true;
    }
    return gui::elementSetMember(this, name, value);
}

bool RtfEdit::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return gui::elementCallMethod(this, this, name, args, result);
}

} // namespace zpv::radnici
