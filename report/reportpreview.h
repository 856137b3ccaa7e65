#pragma once

#include "report/pagemodel.h"

#include <QDialog>

class QLabel;
class QScrollArea;

namespace zpv::report {

// The preview window: one page at a time, page navigation, zoom and printing through the
// print dialog. Keeps the pages it shows.
class REPORT_EXPORT ReportPreview final : public QDialog
{
    Q_OBJECT

public:
    ReportPreview(std::vector<Page> pages, const QString &title, QWidget *parent = nullptr);

    int pageIndex() const { return m_index; }
    int pageCount() const { return int(m_pages.size()); }
    double zoom() const { return m_zoom; }
    void showPage(int index);
    void setZoom(double zoom);
    // The page as shown (for tests and pictures of the window).
    QImage pageImage(int index, double zoom) const;
    // Print dialog (through the modal service), then every page to the printer.
    void printPages();

private:
    void refresh();

    std::vector<Page> m_pages;
    int m_index = 0;
    double m_zoom = 1.0;
    QLabel *m_picture = nullptr;
    QLabel *m_position = nullptr;
    QScrollArea *m_scroll = nullptr;
};

} // namespace zpv::report
