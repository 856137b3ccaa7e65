// Building the three statements over a large ledger: the key expression and the condition of
// every account position run once for every account of the year, so a build costs accounts
// times positions evaluations. The year holds 5,000 accounts of four rows each (ZPV_BENCH_ROWS
// accounts when given) over every class; the statement's rows are replaced in one transaction.
// Needs the test cluster (PG* variables) and its template database; without them it says so
// and runs nothing.

#include "modules/obrasci/izrada.h"

#include "bench/support/serverbench.h"
#include "db/pgquery.h"

#include <benchmark/benchmark.h>

using namespace zpv;
using namespace zpv::obrasci;

namespace {

ScriptedModalService *g_modal = nullptr;

int accounts()
{
    return bench::rowCount(5000);
}

// The three-digit accounts the official templates place on both sides (balance sheet) or on
// a position (income statement): a ledger on others is refused.
const char *const kGroups =
    "000 001 002 003 004 005 006 007 008 009 010 011 012 013 014 015 016 017 018 019 "
    "020 021 022 023 024 025 026 027 028 029 030 031 032 033 034 035 036 037 038 039 "
    "040 041 042 043 044 045 046 047 048 049 050 051 052 053 054 055 056 057 058 059 "
    "100 101 102 103 104 105 106 107 108 109 110 111 112 113 114 115 116 117 118 119 "
    "120 121 122 123 124 125 126 127 128 129 130 131 132 133 134 135 136 137 138 139 "
    "140 141 142 143 144 145 146 147 148 149 150 151 152 153 154 155 156 157 158 159 "
    "200 201 202 203 204 205 206 207 208 209 210 211 212 213 214 215 216 217 218 219 "
    "220 221 222 223 224 225 226 227 228 229 230 231 232 233 234 235 236 237 238 239 "
    "240 241 242 243 244 245 246 247 248 249 270 271 272 273 274 275 276 277 278 279 "
    "280 281 282 283 284 285 286 287 288 289 330 331 332 333 334 335 336 337 338 339 "
    "340 341 350 351 400 401 402 403 404 405 406 407 408 409 410 411 412 413 414 415 "
    "416 417 418 419 420 421 422 423 424 425 426 427 428 429 430 431 432 433 434 435 "
    "436 437 438 439 440 441 442 443 444 445 446 447 448 449 450 451 452 453 454 455 "
    "456 457 458 459 460 461 462 463 464 465 466 467 468 469 470 471 472 473 474 475 "
    "476 477 478 479 480 481 482 483 484 485 486 487 488 489 490 491 492 493 494 495 "
    "496 497 498 499 880 881 882 883 884 885 886 887 888 889 890 891 892 893 894 895 "
    "896 897 898 899 500 501 502 503 504 505 506 507 508 509 510 511 512 513 514 515 "
    "516 517 518 519 520 521 522 523 524 525 526 527 528 529 530 531 532 533 534 535 "
    "536 537 538 539 540 541 542 543 544 545 546 547 548 549 550 551 552 553 554 555 "
    "556 557 558 559 560 561 562 563 564 565 566 567 568 569 570 571 572 573 574 575 "
    "576 577 578 579 580 581 582 583 584 585 586 587 588 589 590 591 592 593 594 595 "
    "596 597 598 599 600 601 602 603 604 605 606 607 608 609 610 611 612 613 614 615 "
    "616 617 618 619 620 621 622 623 624 625 626 627 628 629 630 631 632 633 634 635 "
    "636 637 638 639 640 641 642 643 644 645 646 647 648 649 650 651 652 653 654 655 "
    "656 657 658 659 660 661 662 663 664 665 666 667 668 669 670 671 672 673 674 675 "
    "676 677 678 679 680 681 682 683 684 685 686 687 688 689 690 691 692 693 694 695 "
    "696 697 698 699 721 722 723 ";

// Five-digit accounts spread over those groups, four rows each through the year, each debit
// matched by a credit of the next account, so the ledger balances; a statement document of
// each kind closing on the last day.
bool fill(bench::ServerBench &b)
{
    // Ledger rows of no document are posting's (the owner's) alone: written as the superuser.
    return b.execAsSuperuser(
        QStringLiteral(
            "set search_path to public, root, funkcije, posl2025;"
            "insert into gknjiga (kid, dokid, konto, datum, rac_datum, dug, pot) "
            "select '001', '000900000001', g[1 + ((a + r %% 2) * 7919) %% cardinality(g)] || "
            "lpad(((a + r %% 2) %% 100)::text, 2, '0'), "
            "date '2025-01-01' + (r * 90), date '2025-01-01' + (r * 90), "
            "case when r %% 2 = 0 then 1000 + (a + r) %% 977 else 0 end, "
            "case when r %% 2 = 1 then 1000 + (a + r - 1) %% 977 else 0 end "
            "from generate_series(1, %1) a, generate_series(0, 3) r, "
            "(select string_to_array(btrim('%2'), ' ') as g) groups;"
            "insert into dokument (kid, objekat, vd, vid, broj, dokid, datum, rac_datum, stt) "
            "values "
            "('001', '000', '901', '0', '000001', '000901000001', '2025-12-31', '2025-12-31', "
            "'U'), "
            "('001', '000', '902', '0', '000001', '000902000001', '2025-12-31', '2025-12-31', "
            "'U'), "
            "('001', '000', '903', '0', '000001', '000903000001', '2025-12-31', '2025-12-31', 'U');"
            "analyze gknjiga;")
            .arg(accounts())
            .arg(QString::fromLatin1(kGroups)));
}

void run(benchmark::State &state, Vrsta v, const QString &dokId)
{
    for (auto _ : state) {
        g_modal->answer(1); // the closing message
        buildStatement(v, QStringLiteral("001"), dokId);
    }
    // A refused build is quick and measures nothing.
    const QList<ModalRequest> &seen = g_modal->seen();
    if (seen.isEmpty() || !seen.back().text.contains(QStringLiteral("uspesno")))
        state.SkipWithError(seen.isEmpty() ? "no message" : qPrintable(seen.back().text));
    state.counters["accounts"] = accounts();
}

void BM_BalanceSheet(benchmark::State &state)
{
    run(state, Vrsta::BilansStanja, QStringLiteral("000901000001"));
}

void BM_IncomeStatement(benchmark::State &state)
{
    run(state, Vrsta::BilansUspeha, QStringLiteral("000902000001"));
}

void BM_Annex(benchmark::State &state)
{
    run(state, Vrsta::Aneks, QStringLiteral("000903000001"));
}

} // namespace

BENCHMARK(BM_BalanceSheet)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IncomeStatement)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Annex)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    bench::ServerBench b(argc, argv, "bench_obrasci");
    g_modal = &b.modal();
    if (!b.open())
        return 0;
    b.logIn();
    if (!fill(b))
        return b.fail("cannot fill the ledger");
    return b.run(argc, argv);
}
