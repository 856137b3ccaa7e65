#pragma once

// The checks the filing authority makes on a built balance sheet and income statement, over
// the rows of `zpromet`: each official code once, nothing negative, every sum of the form and
// the checks across the two statements.

#include "modules/obrasci/izrada.h"
#include "modules/sifarnik/testsupport/codebooktest.h"

#include <QStringList>

#include <algorithm>

namespace zpv::test {

// "=" the sum, ">" the sum where it is above 0, else 0.
inline const char *const kFilingSums[] = {
    "0002=0003+0009+0017+0018+0028",
    "0003=0004+0005+0006+0007+0008",
    "0009=0010+0011+0012+0013+0014+0015+0016",
    "0018=0019+0020+0021+0022+0023+0024+0025+0026+0027",
    "0030=0031+0037+0038+0044+0048+0057+0058",
    "0031=0032+0033+0034+0035+0036",
    "0038=0039+0040+0041+0042+0043",
    "0044=0045+0046+0047",
    "0048=0049+0050+0051+0052+0053+0054+0055+0056",
    "0059=0001+0002+0029+0030",
    "0401>0402+0403+0404+0405+0406-0407+0408+0411-0412",
    "0408=0409+0410",
    "0412=0413+0414",
    "0415=0416+0420+0428",
    "0416=0417+0418+0419",
    "0420=0421+0422+0423+0424+0425+0426+0427",
    "0431=0432+0433+0441+0442+0449+0453+0454",
    "0433=0434+0435+0436+0437+0438+0439+0440",
    "0442=0443+0444+0445+0446+0447+0448",
    "0449=0450+0451+0452",
    "0455>0407+0412-0402-0403-0404-0405-0406-0408-0411",
    "0456=0401+0415+0429+0430+0431-0455",
    "0455>0415+0429+0430+0431-0059",
    "1001=1002+1005+1008+1009-1010+1011+1012",
    "1002=1003+1004",
    "1005=1006+1007",
    "1013=1014+1015+1016+1020+1021+1022+1023+1024",
    "1016=1017+1018+1019",
    "1025>1001-1013",
    "1026>1013-1001",
    "1027=1028+1029+1030+1031",
    "1032=1033+1034+1035+1036",
    "1037>1027-1032",
    "1038>1032-1027",
    "1043=1001+1027+1039+1041",
    "1044=1013+1032+1040+1042",
    "1045>1043-1044",
    "1046>1044-1043",
    "1049>1045-1046+1047-1048",
    "1050>1046-1045+1048-1047",
    "1055>1049-1050-1051-1052+1053-1054",
    "1056>1050-1049+1051+1052-1053+1054",
    // across the sides and the statements
    "0403=0001",
    "0456=0059",
    "0457=0060",
    "1055=0410",
    "1056=0414",
    "0411=",
    "1057=",
    "1058=",
    "1059=",
    "1060=",
};

// What a firm's built statements break of the checks, one fault a line; empty when they hold.
inline QString filingFaults(const QString &firm, const QString &bs, const QString &bu)
{
    QStringList faults;
    const QString codes =
        u"select string_agg(grupa, ',' order by grupa) from zpromet where kid='%1' and dokid='%2'"_qs;
    QStringList official;
    for (int c = 1; c <= 60; ++c)
        official << u"%1"_qs.arg(c, 4, 10, QChar(u'0'));
    for (int c = 401; c <= 457; ++c)
        official << u"%1"_qs.arg(c, 4, 10, QChar(u'0'));
    if (scalar(codes.arg(firm, bs)) != official.join(u','))
        faults << u"balance sheet codes"_qs;
    official.clear();
    for (int c = 1001; c <= 1062; ++c)
        official << QString::number(c);
    if (scalar(codes.arg(firm, bu)) != official.join(u','))
        faults << u"income statement codes"_qs;
    if (scalar(
            u"select count(*) from zpromet where kid='%1' and dokid in ('%2','%3') and (tekuca<0 or prethodna<0)"_qs
                .arg(firm, bs, bu)) != u"0"_qs)
        faults << u"negative positions"_qs;
    const auto of = [&](const QString &c) {
        return scalar(
                   u"select coalesce(sum(tekuca), -1) from zpromet where kid='%1' and dokid='%2' and grupa='%3'"_qs
                       .arg(firm, c.startsWith(u'1') ? bu : bs, c))
            .toDouble();
    };
    for (const char *rule : kFilingSums) {
        const QString text = QString::fromLatin1(rule);
        const bool clamped = text.at(4) == u'>';
        double sum = 0;
        for (qsizetype i = 5; i < text.size(); i += 5)
            sum += (i == 5 || text.at(i - 1) == u'+' ? 1 : -1) * of(text.mid(i, 4));
        if (clamped)
            sum = std::max(sum, 0.0);
        if (of(text.left(4)) != sum)
            faults << u"%1: %2, the rule gives %3"_qs.arg(text).arg(of(text.left(4))).arg(sum);
    }
    if (of(u"0401"_qs) != 0 && of(u"0455"_qs) != 0)
        faults << u"0401 and 0455 both above 0"_qs;
    return faults.join(u'\n');
}

} // namespace zpv::test
