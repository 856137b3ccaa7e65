#include "platform/folders.h"
#include "report/fileoutput_p.h"
#include "report/outputs.h"

#include <QFile>

#include <xlsxwriter.h>

#include <cmath>

namespace zpv::report {

namespace {

// One sheet for the whole report is written in libxlsxwriter's constant-memory mode (rows go
// to a temporary file as they come). A sheet per page cannot: that mode keeps a temporary file
// open for every sheet until the end.
class XlsxSink final : public PageSink
{
public:
    XlsxSink(const QString &path, bool sheetPerPage)
        : m_path(path), m_perPage(sheetPerPage),
          m_op(sheetPerPage ? QStringLiteral("SaveToExcel") : QStringLiteral("SaveToExcel2"))
    {
    }
    ~XlsxSink() override
    {
        if (m_book)
            workbook_close(m_book);
    }

    Result<void> begin(const DocumentInfo &info) override
    {
        m_info = info;
        // The rows wait in the user's private folder, never in the shared temporary one.
        m_tmp = QFile::encodeName(workDir(QStringLiteral("Temp")));
        lxw_workbook_options options{};
        options.constant_memory = m_perPage ? LXW_FALSE : LXW_TRUE;
        options.tmpdir = m_tmp.data();
        const QByteArray path = QFile::encodeName(m_path);
        m_book = workbook_new_opt(path.constData(), &options);
        if (!m_book)
            return reportError(m_op, QStringLiteral("Fajl %1 se ne može napraviti").arg(m_path));
        m_bold = workbook_add_format(m_book);
        format_set_bold(m_bold);
        m_amount = workbook_add_format(m_book);
        format_set_num_format(m_amount, "#,##0.00");
        m_boldAmount = workbook_add_format(m_book);
        format_set_bold(m_boldAmount);
        format_set_num_format(m_boldAmount, "#,##0.00");
        if (!m_perPage)
            return newSheet(QStringLiteral("Izvestaj"));
        return {};
    }

    Result<void> page(const Page &page) override
    {
        if (m_perPage) {
            if (auto r = newSheet(QStringLiteral("Strana %1").arg(page.number)); !r)
                return r;
        }
        for (const auto &row : textRows(page)) {
            const std::vector<GridCell> cells = gridCells(row, m_info.columnStops);
            for (size_t c = 0; c < cells.size(); ++c) {
                const PageItem *item = cells[c].item;
                const QString &text = cells[c].text;
                if (!item || text.isEmpty())
                    continue;
                lxw_error e;
                if (item->isNumber && text == item->text) {
                    const bool whole = std::floor(item->number) == item->number;
                    lxw_format *f = whole ? (item->font.bold ? m_bold : nullptr)
                                          : (item->font.bold ? m_boldAmount : m_amount);
                    e = worksheet_write_number(m_sheet, m_row, lxw_col_t(c), item->number, f);
                } else {
                    const QByteArray utf8 = text.toUtf8();
                    e = worksheet_write_string(m_sheet, m_row, lxw_col_t(c), utf8.constData(),
                                               item->font.bold ? m_bold : nullptr);
                }
                if (e != LXW_NO_ERROR)
                    return reportError(m_op, QString::fromUtf8(lxw_strerror(e)));
            }
            ++m_row;
        }
        return {};
    }

    Result<void> end() override
    {
        if (m_perPage && !m_sheet)
            if (auto r = newSheet(QStringLiteral("Strana 1")); !r)
                return r;
        const lxw_error e = workbook_close(m_book);
        m_book = nullptr;
        if (e != LXW_NO_ERROR)
            return reportError(m_op, QStringLiteral("Fajl %1 nije zapisan: %2").arg(m_path, QString::fromUtf8(lxw_strerror(e))));
        return {};
    }

private:
    Result<void> newSheet(const QString &name)
    {
        const QByteArray n = name.toUtf8();
        m_sheet = workbook_add_worksheet(m_book, n.constData());
        if (!m_sheet)
            return reportError(m_op, QStringLiteral("List %1 se ne može dodati").arg(name));
        m_row = 0;
        // Column widths follow the distances between the detail band's columns.
        const auto &stops = m_info.columnStops;
        for (size_t c = 0; c < stops.size(); ++c) {
            const double right = c + 1 < stops.size() ? stops[c + 1] : m_info.pageSize.width() - 28;
            worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c), std::max(4.0, (right - stops[c]) / 5.5), nullptr);
        }
        return {};
    }

    QString m_path;
    bool m_perPage;
    QString m_op;
    DocumentInfo m_info;
    QByteArray m_tmp;
    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_bold = nullptr;
    lxw_format *m_amount = nullptr;
    lxw_format *m_boldAmount = nullptr;
    lxw_row_t m_row = 0;
};

} // namespace

std::unique_ptr<PageSink> makeXlsxSink(const QString &path, bool sheetPerPage)
{
    return std::make_unique<XlsxSink>(path, sheetPerPage);
}

} // namespace zpv::report
