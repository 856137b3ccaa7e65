#pragma once

#include "modules/radnici/radnici_export.h"

#include "platform/dyn.h"

#include <QTextEdit>

class QPrinter;

namespace zpv::radnici {

// The rich-text control of the contract document: it shows and edits RTF text and gives its
// whole content back as RTF. Text set and not edited since comes back exactly as it was set;
// after an edit the content is written out again in the text's own code page.
class RADNICI_EXPORT RtfEdit final : public QTextEdit, public Dyn
{
    Q_OBJECT

public:
    explicit RtfEdit(QWidget *parent = nullptr);

    QString textRtf() const;
    void setTextRtf(const QString &rtf);
    void print(QPrinter *printer) const;

    QString className() const override { return QStringLiteral("XbpRtf"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    QString m_rtf;
    int m_codePage = 1250;
};

} // namespace zpv::radnici
