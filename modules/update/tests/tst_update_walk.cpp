// The update library's classes, made by name as their callers make them, answer their
// members and methods: the update window, the pattern object and its base. The window's
// Preuzmi and Instaliraj work in the program's own folder, so they are walked in tst_update,
// which gives the update a folder of its own.
#include "gui/testsupport/classwalker.h"

namespace {

const zpv::test::WalkedClass kClasses[] = {
    {"TUpdate", "TUpdate():New(SysApp:DeskTop, SysApp:App):Create()", "InpParam PBar Inf BtnPreuzmi BtnInstal",
     "ToDateTime(Date(), '15:30:45')"},
    {"TRegExp", "TRegExp():New('^([a-z]+)://([^/:]+)', 1)", "error",
     "init('^([a-z]+)://([^/:]+)', 1);study();exec('https://primer.rs/x');result(1);destroy()"},
    {"TRegExpBase", "TRegExpBase():New()", "", "init()"},
};

} // namespace

ZPV_CLASS_WALK_MAIN("UPDATE", nullptr, kClasses)
