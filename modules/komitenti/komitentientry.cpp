// The entry points of KOMITENTI.
#include "modules/komitenti/komitentidialogs.h"
#include "platform/functionregistry.h"

using namespace zpv;
using namespace zpv::komitenti;

ZPV_FUNCTION(KOMITENTIEDIT) { result = customerDialog(args.span()); }
ZPV_FUNCTION(KOMITENTIEDITTR) { result = accountDialog(args.span()); }
ZPV_FUNCTION(KOMITENTIEDITFK) { result = deliveryPlaceDialog(args.span()); }
ZPV_FUNCTION(KOMITENTIEDITMS) { result = assignmentDialog(args.span()); }
ZPV_FUNCTION(KOMITENTIEDITOB) { result = locationDialog(args.span()); }
ZPV_FUNCTION(KOMITENTIEDITUS) { result = serviceDialog(args.span()); }
