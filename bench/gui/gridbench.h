#pragma once

// What the grid benchmarks share: a form holding the list grid over a data
// set, and the runs that do not depend on where the rows come from.

#include "bench/support/rows.h"
#include "gui/gridview.h"
#include "gui/tdsbrowse.h"

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace zpv::bench {

struct Grid
{
    QWidget form;
    TDsBrowse *grid;
    explicit Grid(const Value &dataSet) : grid(new TDsBrowse(&form))
    {
        form.resize(640, 480);
        grid->setGeometry(0, 0, 640, 480);
        grid->dataSet = dataSet;
        grid->create();
        form.show();
        QApplication::processEvents();
    }
    void paint() { grid->view()->viewport()->repaint(); }
};

inline void scrollEndToEnd(benchmark::State &state, Grid &g)
{
    QScrollBar *bar = g.grid->view()->verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->maximum());
        g.paint();
        bar->setValue(0);
        g.paint();
    }
}

inline void sortByText(benchmark::State &state, Grid &g)
{
    for (auto _ : state) {
        g.grid->doSort(1, Qt::NoModifier); // Naziv: ascending, then descending
        g.paint();
    }
}

} // namespace zpv::bench
