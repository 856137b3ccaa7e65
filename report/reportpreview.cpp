#include "report/reportpreview.h"

#include "platform/modalservice.h"
#include "report/outputs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

namespace zpv::report {

namespace {
constexpr double kScreenDpi = 96.0;
}

ReportPreview::ReportPreview(std::vector<Page> pages, const QString &title, QWidget *parent)
    : QDialog(parent), m_pages(std::move(pages))
{
    setObjectName(QStringLiteral("TFRpVPreview"));
    setWindowTitle(title);
    if (m_pages.empty())
        m_pages.push_back(Page{});
    auto *bar = new QToolBar(this);
    auto addAction = [&](const QString &text, const QString &tip, auto slot) {
        QAction *a = bar->addAction(text, this, slot);
        a->setToolTip(tip);
        a->setObjectName(tip);
        return a;
    };
    addAction(QStringLiteral("|<"), QStringLiteral("Prva strana"), [this] { showPage(0); });
    addAction(QStringLiteral("<"), QStringLiteral("Prethodna strana"), [this] { showPage(m_index - 1); });
    m_position = new QLabel(bar);
    m_position->setMinimumWidth(110);
    m_position->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_position);
    addAction(QStringLiteral(">"), QStringLiteral("Sledeća strana"), [this] { showPage(m_index + 1); });
    addAction(QStringLiteral(">|"), QStringLiteral("Poslednja strana"), [this] { showPage(pageCount() - 1); });
    bar->addSeparator();
    addAction(QStringLiteral("-"), QStringLiteral("Umanji"), [this] { setZoom(m_zoom / 1.25); });
    addAction(QStringLiteral("+"), QStringLiteral("Uvećaj"), [this] { setZoom(m_zoom * 1.25); });
    bar->addSeparator();
    addAction(QStringLiteral("Štampa"), QStringLiteral("Štampa"), [this] { printPages(); });
    addAction(QStringLiteral("Zatvori"), QStringLiteral("Zatvori"), [this] { accept(); });

    m_picture = new QLabel;
    m_picture->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_picture);
    m_scroll->setWidgetResizable(true);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_scroll);
    const QSizeF size = m_pages.front().size * (kScreenDpi / 72.0);
    resize(int(size.width()) + 60, std::min(int(size.height()) + 80, 900));
    refresh();
}

void ReportPreview::showPage(int index)
{
    m_index = std::clamp(index, 0, pageCount() - 1);
    refresh();
}

void ReportPreview::setZoom(double zoom)
{
    m_zoom = std::clamp(zoom, 0.25, 4.0);
    refresh();
}

QImage ReportPreview::pageImage(int index, double zoom) const
{
    const Page &page = m_pages[size_t(std::clamp(index, 0, pageCount() - 1))];
    const double dpi = kScreenDpi * zoom;
    QImage image((page.size * (dpi / 72.0)).toSize(), QImage::Format_RGB32);
    image.setDotsPerMeterX(int(dpi / 0.0254));
    image.setDotsPerMeterY(int(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintPage(p, page, dpi / 72.0);
    return image;
}

void ReportPreview::refresh()
{
    m_picture->setPixmap(QPixmap::fromImage(pageImage(m_index, m_zoom)));
    m_position->setText(QStringLiteral("Strana %1 od %2").arg(m_index + 1).arg(pageCount()));
}

void ReportPreview::printPages()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    ModalRequest request;
    request.kind = ModalRequest::Kind::PrintDialog;
    request.title = windowTitle();
    request.dialog = &dialog;
    if (modalService().run(request, [&dialog] { return dialog.exec(); }) != QDialog::Accepted)
        return;
    auto sink = makePaintDeviceSink(&printer);
    DocumentInfo info;
    info.title = windowTitle();
    info.pageSize = m_pages.front().size;
    Result<void> done = sink->begin(info);
    for (size_t i = 0; done && i < m_pages.size(); ++i)
        done = sink->page(m_pages[i]);
    if (done)
        done = sink->end();
    if (!done)
        showMessage(QStringLiteral("Greška"), done.error().message);
}

} // namespace zpv::report
