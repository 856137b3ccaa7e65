// The entry points of NORMATIV.
#include "modules/normativ/normativedit.h"
#include "modules/normativ/tehnedit.h"
#include "modules/normativ/tnorma.h"
#include "modules/normativ/ttehno.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/windowclass.h"
#include "platform/functionregistry.h"

using namespace zpv;
using namespace zpv::normativ;

// NORMATIV(): the one norms window of the desktop.
ZPV_FUNCTION(NORMATIV)
{
    Q_UNUSED(args)
    sifarnik::openRegister<TNorma>("TNorma");
    result = Value();
}

ZPV_FUNCTION(NORMATIVEDIT)
{
    result = normLineDialog(args.span());
}

ZPV_FUNCTION(TNORMA) { result = sifarnik::placedWindowClass<TNorma>("TNorma", {291, 70}, {800, 600}); }

// TEHNOLOGIJA(): the one technology window of the desktop.
ZPV_FUNCTION(TEHNOLOGIJA)
{
    Q_UNUSED(args)
    sifarnik::openRegister<TTehno>("TTehno");
    result = Value();
}

ZPV_FUNCTION(TEHNEDIT) { result = listDialog(args.span()); }
ZPV_FUNCTION(TEHNOPEDIT) { result = operationDialog(args.span()); }
ZPV_FUNCTION(TEHNUIEDIT) { result = componentDialog(args.span()); }
ZPV_FUNCTION(TTEHNO) { result = sifarnik::placedWindowClass<TTehno>("TTehno", {291, 70}, {800, 600}); }
