#include "gui/timage.h"

#include "gui/browserservices.h"

#include "gui/bmpimage.h"
#include "gui/controlsupport.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"
#include "platform/gui/posted.h"
#include "gui/dynprops.h"
#include "gui/elementdyn.h"
#include "platform/codeblock.h"
#include "platform/geometry.h"
#include "platform/modalservice.h"

#include <QFileDialog>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace zpv::gui {

namespace {

void bgr(const Value &v, int out[3])
{
    for (int i = 0; i < 3; ++i)
        out[i] = v.at(i).toInt();
}

double round6(double v)
{
    return std::round(v * 1e6) / 1e6;
}

// Pictures larger than this are refused before decoding.
constexpr qint64 maxPictureBytes = qint64(20) * 1024 * 1024;

} // namespace

TImage::TImage(QWidget *parent, QPoint lowerLeft, QSize size) : QWidget(parent)
{
    activate = makeBlock([](std::span<const Value>) { return Value(); });
    setFocusPolicy(Qt::TabFocus);
    placeChild(this, lowerLeft, size);
    blank();
}

void TImage::blank()
{
    m_bmp = QImage(qMax(1, width()), qMax(1, height()), QImage::Format_RGB888);
    m_bmp.fill(Qt::black);
    const int black[3] = {0, 0, 0};
    int to[3];
    bgr(backgroundClr, to);
    replaceColorBgr(m_bmp, black, to);
    m_empty = true;
    update();
}

bool TImage::load(const QString &fileName)
{
    QString file = fileName;
    if (file.isEmpty()) {
        QFileDialog dlg(this, QStringLiteral("Ucitaj sliku"));
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setNameFilters({QStringLiteral("BMP - Bitmap image (*.bmp *.BMP)"),
                            QStringLiteral("JPG - Joined Photographic Experts Group (*.jpg *.JPG *.jpeg *.JPEG)"),
                            QStringLiteral("GIF - Graphics Interchange Format (*.gif *.GIF)"),
                            QStringLiteral("PNG - Portable Network Graphics (*.png *.PNG)")});
        file = runFileDialog(dlg);
    }
    if (file.isEmpty())
        return false;
    QImageReader reader(file);
    if (QFileInfo(file).size() > maxPictureBytes)
        return false;
    QImage picture = reader.read();
    if (picture.isNull())
        return false;
    picture = picture.convertToFormat(QImage::Format_RGB888);
    if (transparentClr.isArray()) {
        int from[3], to[3];
        bgr(transparentClr, from);
        bgr(backgroundClr, to);
        replaceColorBgr(picture, from, to);
    }
    const int w = qMax(1, width()), h = qMax(1, height());
    const double s = std::min(round6(double(w) / picture.width()), round6(double(h) / picture.height()));
    const QSize drawn(int(picture.width() * s), int(picture.height() * s));
    const QPoint ll((w - drawn.width()) / 2, (h - drawn.height()) / 2);
    blank();
    QPainter p(&m_bmp);
    p.drawImage(fromPlatformRect(ll, drawn, h), picture);
    p.end();
    m_empty = false;
    update();
    return true;
}

QByteArray TImage::getData() const
{
    return m_empty ? QByteArray() : encodeBmp24(m_bmp);
}

bool TImage::setData(const QByteArray &bytes)
{
    if (bytes.isEmpty()) {
        blank();
        return true;
    }
    const QImage image = decodeBmp24(bytes);
    if (image.isNull())
        return false;
    m_bmp = image;
    m_empty = false;
    update();
    return true;
}

void TImage::replaceColor(const Value &from, const Value &to)
{
    int f[3] = {0, 0, 0};
    if (from.isArray())
        bgr(from, f);
    int t[3] = {f[0], f[1], f[2]};
    if (to.isArray())
        bgr(to, t);
    replaceColorBgr(m_bmp, f, t);
    update();
}

void TImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(rect(), m_bmp);
}

void TImage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint ll = toPlatformPoint(event->position().toPoint(), height());
    evalValue(activate, std::array{Value::list(ll.x(), ll.y()), Value(), objectValue(this)});
}

namespace {

const DynProp<TImage> imageProps[] = {
    {"Activate", [](const TImage &i) { return i.activate; }, [](TImage &i, const Value &v) { i.activate = v; }},
    {"TransparentClr", [](const TImage &i) { return i.transparentClr; },
     [](TImage &i, const Value &v) { i.transparentClr = v; }},
    {"BackgroundClr", [](const TImage &i) { return i.backgroundClr; },
     [](TImage &i, const Value &v) { i.backgroundClr = v; }},
    {"Empty", [](const TImage &i) { return Value(i.isEmptyPicture()); }, nullptr},
    // The control draws its picture itself: its drawing surface is the control, its bitmap the
    // picture's bytes.
    {"Ps", [](const TImage &i) { return objectValue(const_cast<TImage *>(&i)); }, nullptr},
    {"Bmp", [](const TImage &i) { return Value::bytes(i.getData()); }, nullptr},
};

const DynMethod<TImage> imageMethods[] = {
    {"Create", [](TImage &i, std::span<const Value> a) {
         applyWindowArgs(&i, a);
         i.blank();
         return objectValue(&i);
     }},
    {"Redraw", [](TImage &i, std::span<const Value>) { i.update(); return Value(); }},
    {"Load", [](TImage &i, std::span<const Value> a) { return Value(i.load(arg(a, 0).text())); }},
    {"GetData", [](TImage &i, std::span<const Value>) {
         const QByteArray b = i.getData();
         return b.isEmpty() ? Value(QString()) : Value::bytes(b);
     }},
    {"SetData", [](TImage &i, std::span<const Value> a) { return Value(i.setData(arg(a, 0).byteData())); }},
    // The first argument (a bitmap) is always the control's own here.
    {"ReplaceColor", [](TImage &i, std::span<const Value> a) { i.replaceColor(arg(a, 1), arg(a, 2)); return Value(); }},
    {"Blank", [](TImage &i, std::span<const Value>) { i.blank(); return Value(); }},
};

const DynTable<TImage> &bindings()
{
    static const DynTable<TImage> table(&controlTable(), imageProps, imageMethods);
    return table;
}

} // namespace

bool TImage::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out);
}

bool TImage::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value);
}

bool TImage::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result);
}

} // namespace zpv::gui
