#pragma once

#include "gui/modina_export.h"
#include "platform/dyn.h"

#include <QImage>
#include <QWidget>

namespace zpv::gui {

// The picture control: one picture scaled to fit (keeping proportions) and centred on the
// background, kept as a 24-bit bitmap of the control's size and handed over as BMP bytes.
class MODINA_EXPORT TImage final : public QWidget, public Dyn
{
    Q_OBJECT
public:
    explicit TImage(QWidget *parent, QPoint lowerLeft = {}, QSize size = QSize(100, 100));
    QString className() const override { return QStringLiteral("TImage"); }

    Value activate;
    Value transparentClr;                     // {b, g, r} or NIL
    Value backgroundClr = Value::list(224, 223, 227); // {b, g, r}

    bool isEmptyPicture() const { return m_empty; }
    const QImage &bitmap() const { return m_bmp; }

    // Without a file name the file dialog asks for one; false when none was chosen or the file
    // is no picture.
    bool load(const QString &fileName = {});
    // The BMP bytes, empty while the control holds no picture.
    QByteArray getData() const;
    // Shows BMP bytes; none blanks the control. False for bytes that are no 24-bit BMP.
    bool setData(const QByteArray &bytes);
    void replaceColor(const Value &from, const Value &to);
    void blank();

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_bmp;
    bool m_empty = true;
};

} // namespace zpv::gui
