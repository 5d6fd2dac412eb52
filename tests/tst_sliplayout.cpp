// Every report template filled with the longest values its fields usually
// hold (a 15-digit IMEI, a 20-character supplier, an 11-digit mobile number,
// a model name, five-figure amounts, a four-figure line number), again
// with models and goods named as shops write them (brand, model, memory,
// colour: up to 40 characters), and again with the texts the shop types
// freely (faults, remarks, customers' names, accessories, gifts, addresses,
// notes: 40 to 60 characters), each time with a longer shop name in the
// title: on its paper no two text boxes overlap, no
// line crosses a text, every text fits its box in the font it prints with,
// and nothing runs into the margins.
#include <QDirIterator>
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QtTest>
#include <algorithm>

#include "platform/report/dataset.h"
#include "platform/report/engine.h"
#include "platform/report/paint.h"
#include "platform/report/prepared.h"
#include "platform/report/template.h"

namespace {

const QString kSerial = QStringLiteral("868123456789012");
const QString kMobile = QStringLiteral("13812345678");
const QString kSupplier = QStringLiteral("深圳市福田华强北天音数码通讯器材有限公司");
const QString kModel = QStringLiteral("OPPO Reno10 Pro+ 5G");
const QString kPerson = QStringLiteral("欧阳晓明");
const QString kAmount = QStringLiteral("12999.99");
const QString kDate = QStringLiteral("2024-12-31");
const QString kNumber = QStringLiteral("2024123199");

// The fields whose values vary from row to row: the models and goods names of
// the slips, usual or long. Rows take them in turn; a single-row field takes
// the first.
using RowValues = QHash<QString, QStringList>;

RowValues usualRowValues() {
    return {{QStringLiteral("机型"),
             {QStringLiteral("华为Mate 60 Pro 12+512GB"), QStringLiteral("OPPO Reno10 Pro+ 5G")}},
            {QStringLiteral("商品名称"), {QStringLiteral("原装快充数据线")}}};
}

RowValues longRowValues() {
    return {{QStringLiteral("机型"),
             {QStringLiteral("华为Mate X5 典藏版 16GB+1TB 青山黛 全网通5G折叠屏手机礼盒装"),
              QStringLiteral("苹果iPhone 15 Pro Max 256GB 远峰蓝"),
              QStringLiteral("三星Galaxy Z Fold5 12GB+512GB 冰萃蓝"),
              QStringLiteral("华为Mate 60 Pro 12+512GB")}},
            {QStringLiteral("商品名称"),
             {QStringLiteral("倍思65W氮化镓三口快充充电器套装含双Type-C数据线白色国行正品原装行货"),
              QStringLiteral("绿联苹果15 Pro Max磁吸液态硅胶手机壳远峰蓝 6.7英寸款"),
              QStringLiteral("钢化膜")}}};
}

// The texts the shop types freely, as long as a clerk writes them; rows take
// them in turn with a short one between, so that long and short texts share
// a slip. A single-row field takes the first, long one.
RowValues longFreeTextValues() {
    const QString name = QStringLiteral(
        "深圳市福田区华强北赛格广场三楼3A018号天音数码通讯器材有限公司采购部欧阳晓明经理");
    return {
        {QStringLiteral("顾客姓名"), {name, kPerson}},
        {QStringLiteral("顾客名称"), {name, kPerson}},
        {QStringLiteral("会员姓名"), {name, kPerson}},
        {QStringLiteral("姓名"), {name, kPerson}},
        {QStringLiteral("提款人"), {name, kPerson}},
        {QStringLiteral("故障现象"),
         {QStringLiteral("屏幕折痕处出现亮线，外屏触摸偶尔失灵，充电时机身发烫，听筒声音时大时小，"
                         "摔落后后盖玻璃碎裂"),
          QStringLiteral("开机无显示")}},
        // A serial number in a remark is a long run without a break.
        {QStringLiteral("备注"),
         {QStringLiteral("顾客要求三天内修好，换屏前先打电话确认价格；原机保护壳与串码"
                         "868123456789012的包装盒已交店员保管"),
          QStringLiteral("送钢化膜")}},
        {QStringLiteral("配件"),
         {QStringLiteral("原装20W快充充电器、USB-C数据线、有线耳机、透明保护壳、钢化膜、说明书、"
                         "三包凭证、取卡针和包装盒"),
          QStringLiteral("双电双充")}},
        {QStringLiteral("地址"),
         {QStringLiteral("广东省深圳市福田区华强北街道华强北路1002号赛格广场三楼3A018室（工作日下午"
                         "六点后送达）"),
          QStringLiteral("深圳市福田区华强北路1002号")}},
        // A note is typed in a box of several lines.
        {QStringLiteral("支出说明"),
         {QStringLiteral(
              "店铺三月份水电费、网费及物业管理费，\n另付门头灯箱维修费，发票由房东月底统一"
              "开具后交财务"),
          QStringLiteral("店铺水电费")}},
        {QStringLiteral("商品名称"),
         {QStringLiteral(
              "小米67W快充充电器套装+1米6A数据线+透明防摔保护壳+高清钢化膜+手机支架（赠品，"
              "不单独销售）"),
          QStringLiteral("原装快充数据线")}},
    };
}

// The usual longest value of a data set field, by its name.
QVariant fieldSample(const QString& field) {
    static const QHash<QString, QString> samples = {
        {QStringLiteral("串码"), kSerial},
        {QStringLiteral("机型"), kModel},
        {QStringLiteral("颜色"), QStringLiteral("远峰蓝色")},
        {QStringLiteral("配件"), QStringLiteral("双电双充")},
        {QStringLiteral("供应商"), kSupplier},
        {QStringLiteral("入库原因"), QStringLiteral("正常进货")},
        {QStringLiteral("出库原因"), QStringLiteral("正常销售")},
        {QStringLiteral("进价"), kAmount},
        {QStringLiteral("售价"), kAmount},
        {QStringLiteral("底价"), kAmount},
        {QStringLiteral("金额"), kAmount},
        {QStringLiteral("总金额"), kAmount},
        {QStringLiteral("总售价"), kAmount},
        {QStringLiteral("jine"), kAmount},
        {QStringLiteral("支出金额"), kAmount},
        {QStringLiteral("维修费"), QStringLiteral("1280.5")},
        {QStringLiteral("当前库"), QStringLiteral("二分店仓库")},
        {QStringLiteral("经手人"), kPerson},
        {QStringLiteral("送修经手人"), kPerson},
        {QStringLiteral("业务员"), kPerson},
        {QStringLiteral("提款人"), kPerson},
        {QStringLiteral("姓名"), kPerson},
        {QStringLiteral("顾客姓名"), kPerson},
        {QStringLiteral("顾客名称"), kPerson},
        {QStringLiteral("会员姓名"), kPerson},
        {QStringLiteral("联系电话"), kMobile},
        {QStringLiteral("号码"), kMobile},
        {QStringLiteral("会员卡号"), kMobile},
        {QStringLiteral("卡号"), QStringLiteral("89860012345678901234")},
        {QStringLiteral("运营商"), QStringLiteral("中国移动")},
        {QStringLiteral("收款账户"), QStringLiteral("支付宝")},
        {QStringLiteral("备注"), QStringLiteral("送钢化膜")},
        {QStringLiteral("积分"), QStringLiteral("12345")},
        {QStringLiteral("增减积分"), QStringLiteral("-1234")},
        {QStringLiteral("编号"), kNumber},
        {QStringLiteral("出库单号"), kNumber},
        {QStringLiteral("入库单号"), kNumber},
        {QStringLiteral("日期"), kDate},
        {QStringLiteral("出库日期"), kDate},
        {QStringLiteral("入库日期"), kDate},
        {QStringLiteral("送修日期"), kDate},
        {QStringLiteral("时间"), QStringLiteral("23:59:59")},
        {QStringLiteral("商品名称"), QStringLiteral("原装快充数据线")},
        {QStringLiteral("单位"), QStringLiteral("个")},
        {QStringLiteral("数量"), QStringLiteral("100")},
        {QStringLiteral("类别"), QStringLiteral("配件")},
        {QStringLiteral("故障现象"), QStringLiteral("开机无显示")},
        {QStringLiteral("地址"), QStringLiteral("深圳市福田区华强北路1002号")},
        {QStringLiteral("支出说明"), QStringLiteral("店铺水电费")},
    };
    const auto it = samples.constFind(field);
    return it == samples.cend() ? QVariant() : QVariant(*it);
}

// The word each window prints after the shop name in its title.
QString titleWord(const QString& templateName) {
    static const QList<std::pair<QString, QString>> words = {
        {QStringLiteral("chuku"), QStringLiteral("销售单")},
        {QStringLiteral("peijianxiaoshou"), QStringLiteral("商品销售单")},
        {QStringLiteral("haokaxiaoshou"), QStringLiteral("号卡销售单")},
        {QStringLiteral("songxiu"), QStringLiteral("维修单")},
        {QStringLiteral("baobiao"), QStringLiteral("收款报表")},
        {QStringLiteral("zhichubaobiao"), QStringLiteral("收入/支出报表")},
        {QStringLiteral("kucunchaxun"), QStringLiteral("库存明细")},
        {QStringLiteral("rukudan"), QStringLiteral("入库单")},
        {QStringLiteral("rukumingxi"), QStringLiteral("入库明细")},
        {QStringLiteral("xiaoshoumingxi"), QStringLiteral("出库(销售)明细")}};
    const QString window = templateName.section(QLatin1Char('_'), 0, 0);
    for (const auto& [name, word] : words)
        if (name == window) return word;
    return {};
}

// The title: the shop name as the settings hold it, which may be long (a
// chain's full name, or longer still: the settings take any length), and
// the window's word.
QString titleSample(const QString& templateName, bool longNames, bool longFreeTexts) {
    QString shop = QStringLiteral("华强北旗舰手机店");
    if (longNames) shop = QStringLiteral("深圳市福田区华强北老王手机数码通讯连锁旗舰总店");
    if (longFreeTexts)
        shop = QStringLiteral(
            "深圳市福田区华强北街道赛格广场老王手机数码通讯器材连锁经营有限公司第一旗舰总店");
    const QString word = titleWord(templateName);
    return word.isEmpty() ? QString() : shop + word;
}

// The window fields the templates read, as the windows fill them.
QString windowSample(const QString& templateName, const QString& field, bool longNames,
                     bool longFreeTexts) {
    if (field == QLatin1String("ComboBox1") && longFreeTexts)
        return longFreeTextValues().value(QStringLiteral("顾客姓名")).first();
    if (field == QLatin1String("Edit9") || field == QLatin1String("Edit14"))
        return titleSample(templateName, longNames, longFreeTexts);
    if (field == QLatin1String("Edit10") && longFreeTexts)
        return QStringLiteral(
            "广东省深圳市福田区华强北街道华强北路1002号赛格广场三楼3A018-3A020号铺 "
            "电话：0755-83216688 13812345678");
    if (field == QLatin1String("Edit10"))
        return QStringLiteral("深圳市福田区华强北路1002号赛格广场 电话：0755-83216688");
    if (field == QLatin1String("Edit20")) return QStringLiteral("38999.97");
    if (field == QLatin1String("Edit21")) return QStringLiteral("叁万捌仟玖佰玖拾玖元玖角柒分");
    if (field == QLatin1String("Edit13")) return QStringLiteral("12345");
    if (field == QLatin1String("ComboBox1")) return kPerson;
    if (field == QLatin1String("ComboBox2")) return kMobile;
    const bool sim = templateName.startsWith(QLatin1String("haokaxiaoshou"));
    if (field == QLatin1String("Edit11")) return sim ? kMobile : kDate;
    if (field == QLatin1String("Edit12") || field == QLatin1String("Edit2")) return kDate;
    if (field == QLatin1String("Edit1"))
        return templateName.startsWith(QLatin1String("zhichubaobiao")) ? kDate
                                                                       : QStringLiteral("支付宝");
    return {};
}

// The data sets a template reads and, per data set, the fields it reads.
QMap<QString, QStringList> fieldsRead(const report::Template& t) {
    static const QRegularExpression ref(QStringLiteral("\\[(field|sum):([^\\]]+)\\]"));
    QMap<QString, QStringList> fields;
    QString first;
    for (const report::Band& band : t.bands)
        if (band.kind == report::BandKind::MasterData && !band.dataSet.isEmpty()) {
            if (first.isEmpty()) first = band.dataSet;
            fields[band.dataSet];
        }
    for (const report::Band& band : t.bands)
        for (const report::TextItem& item : band.texts)
            for (auto it = ref.globalMatch(item.text); it.hasNext();) {
                const QString arg = it.next().captured(2);
                const qsizetype dot = arg.indexOf(QLatin1Char('.'));
                const QString set = dot > 0                  ? arg.left(dot)
                                    : band.dataSet.isEmpty() ? first
                                                             : band.dataSet;
                fields[set] << arg.mid(dot + 1);
            }
    return fields;
}

QStringList windowFieldsRead(const report::Template& t) {
    static const QRegularExpression ref(QStringLiteral("\\[window:([^\\]]+)\\]"));
    QStringList fields;
    for (const report::Band& band : t.bands)
        for (const report::TextItem& item : band.texts)
            for (auto it = ref.globalMatch(item.text); it.hasNext();)
                fields << it.next().captured(1);
    return fields;
}

// The size of `text` in millimetres, in the font the engine prints it with
// and in the lines it paints it in.
QSizeF printedSize(const report::PreparedText& text) {
    constexpr double dpi = 600;
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(int(dpi / 0.0254));
        image.setDotsPerMeterY(int(dpi / 0.0254));
        return image;
    }();
    QFont font(text.fontFamily);
    font.setPointSizeF(text.fontSize);
    font.setBold(text.bold);
    font.setItalic(text.italic);
    const QFontMetricsF metrics(font, &device);
    const double pxPerMm = dpi / 25.4;
    const QRectF box(0, 0, text.rect.width() * pxPerMm, text.rect.height() * pxPerMm);
    const QRectF used = metrics.boundingRect(box, text.alignment & ~Qt::TextWordWrap,
                                             report::PrintedLines(text).join(QLatin1Char('\n')));
    return used.size() / pxPerMm;
}

// Whether the lines a text is painted in hold the whole text: a line break
// may take the blanks where it falls, nothing else.
bool printedWhole(const report::PreparedText& text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return QString(report::PrintedLines(text).join(QString())).remove(blanks) ==
           QString(text.text).remove(blanks);
}

QString describe(const report::PreparedText& text) {
    return QStringLiteral("“%1” at (%2, %3) %4×%5 mm")
        .arg(text.text)
        .arg(text.rect.x())
        .arg(text.rect.y())
        .arg(text.rect.width())
        .arg(text.rect.height());
}

// The rows of a data set: three with the usual values, then more up to a
// four-figure line number, their amounts 0 so that the totals stay usual;
// the varying fields take their values in turn.
QList<QVariantMap> sampleRows(const QVariantMap& row, const RowValues& varying) {
    constexpr int kRows = 1000;
    QVariantMap more = row;
    for (auto it = more.begin(); it != more.end(); ++it) {
        bool number = false;
        it.value().toString().toDouble(&number);
        if (number) it.value() = QStringLiteral("0");
    }
    QList<QVariantMap> rows{row, row, row};
    while (rows.size() < kRows) rows << more;
    for (int r = 0; r < rows.size(); ++r)
        for (auto it = varying.cbegin(); it != varying.cend(); ++it)
            if (rows[r].contains(it.key()))
                rows[r][it.key()] = it.value().at(r % it.value().size());
    return rows;
}

// A line that runs through the inside of a text box (its frame runs along
// the edges).
bool crosses(const report::PreparedLine& line, const QRectF& box, double slack) {
    const QRectF inside = box.adjusted(slack, slack, -slack, -slack);
    const QLineF& l = line.line;
    const double left = qMin(l.x1(), l.x2()), right = qMax(l.x1(), l.x2());
    const double top = qMin(l.y1(), l.y2()), bottom = qMax(l.y1(), l.y2());
    if (qFuzzyCompare(l.y1(), l.y2()))
        return l.y1() > inside.top() && l.y1() < inside.bottom() && left < inside.right() &&
               right > inside.left();
    if (qFuzzyCompare(l.x1(), l.x2()))
        return l.x1() > inside.left() && l.x1() < inside.right() && top < inside.bottom() &&
               bottom > inside.top();
    return QRectF(QPointF(left, top), QPointF(right, bottom)).intersects(inside);
}

QString describe(const report::PreparedLine& line) {
    return QStringLiteral("the line (%1, %2)–(%3, %4)")
        .arg(line.line.x1())
        .arg(line.line.y1())
        .arg(line.line.x2())
        .arg(line.line.y2());
}

// The faults of one printed page: a text larger than its box, a box in the
// right or bottom margin, a text not printed whole, two boxes that overlap,
// a line through a box.
QStringList faultsOf(const report::PreparedPage& page, const report::Paper& paper) {
    constexpr double slack = 0.05;  // mm
    QStringList faults;
    QList<const report::PreparedText*> byTop;
    for (const report::PreparedText& text : page.texts) {
        const QSizeF size = printedSize(text);
        if (size.width() > text.rect.width() + slack || size.height() > text.rect.height() + slack)
            faults << QStringLiteral("%1 needs %2×%3 mm")
                          .arg(describe(text))
                          .arg(size.width(), 0, 'f', 1)
                          .arg(size.height(), 0, 'f', 1);
        if (!printedWhole(text))
            faults << describe(text) + QStringLiteral(" is printed as “%1”")
                                           .arg(report::PrintedLines(text).join(QLatin1Char('|')));
        if (text.rect.right() > page.size.width() - paper.right + slack)
            faults << describe(text) + QStringLiteral(" runs into the right margin");
        if (text.rect.bottom() > page.size.height() - paper.bottom + slack)
            faults << describe(text) + QStringLiteral(" runs into the bottom margin");
        byTop << &text;
    }
    std::sort(byTop.begin(), byTop.end(),
              [](const auto* a, const auto* b) { return a->rect.top() < b->rect.top(); });
    double tallest = 0;
    for (const auto* text : byTop) tallest = qMax(tallest, text->rect.height());
    for (int i = 0; i < byTop.size(); ++i)
        for (int j = i + 1;
             j < byTop.size() && byTop[j]->rect.top() < byTop[i]->rect.bottom() - slack; ++j) {
            const QRectF both = byTop[i]->rect.intersected(byTop[j]->rect);
            if (both.width() > slack && both.height() > slack)
                faults << describe(*byTop[i]) + QStringLiteral(" overlaps ") + describe(*byTop[j]);
        }
    for (const report::PreparedLine& line : page.lines) {
        const double top = qMin(line.line.y1(), line.line.y2()) - tallest;
        const double bottom = qMax(line.line.y1(), line.line.y2());
        auto it = std::lower_bound(byTop.cbegin(), byTop.cend(), top,
                                   [](const auto* text, double y) { return text->rect.top() < y; });
        for (; it != byTop.cend() && (*it)->rect.top() < bottom; ++it)
            if (crosses(line, (*it)->rect, slack))
                faults << describe(line) + QStringLiteral(" crosses ") + describe(**it);
    }
    return faults;
}

// The text boxes of every page, where they stand.
QList<QRectF> boxesOf(const report::PreparedReport& prepared) {
    QList<QRectF> boxes;
    for (const report::PreparedPage& page : prepared.pages)
        for (const report::PreparedText& text : page.texts) boxes << text.rect;
    return boxes;
}

// The template with no text that wraps, so that no band grows.
report::Template fixedRows(report::Template slip) {
    for (report::Band& band : slip.bands)
        for (report::TextItem& item : band.texts) item.alignment &= ~Qt::TextWordWrap;
    return slip;
}

}  // namespace

class TestSlipLayout : public QObject {
    Q_OBJECT
  private slots:
    void textsFitTheirBoxes_data();
    void textsFitTheirBoxes();
};

void TestSlipLayout::textsFitTheirBoxes_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("longNames");
    QTest::addColumn<bool>("longFreeTexts");
    QStringList paths;
    for (QDirIterator it(QStringLiteral(":/reports")); it.hasNext();) paths << it.next();
    paths.sort();
    QVERIFY(paths.size() >= 20);
    for (const QString& path : paths) {
        const QString name = QFileInfo(path).fileName();
        QTest::newRow(qPrintable(name + QStringLiteral(" usual names"))) << path << false << false;
        QTest::newRow(qPrintable(name + QStringLiteral(" long names"))) << path << true << false;
        QTest::newRow(qPrintable(name + QStringLiteral(" long names and free texts")))
            << path << true << true;
    }
}

void TestSlipLayout::textsFitTheirBoxes() {
    QFETCH(QString, path);
    QFETCH(bool, longNames);
    QFETCH(bool, longFreeTexts);
    const report::Template slip = report::LoadTemplate(path);
    const QString name = QFileInfo(path).completeBaseName();

    report::ReportInput input;
    input.printTime = QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59));
    QList<std::shared_ptr<report::RowsDataSet>> keep;
    const QMap<QString, QStringList> fields = fieldsRead(slip);
    for (auto set = fields.begin(); set != fields.end(); ++set) {
        QVariantMap row;
        for (const QString& field : set.value()) {
            const QVariant value = fieldSample(field);
            QVERIFY2(value.isValid(), qPrintable(QStringLiteral("no usual value for ") + field));
            row.insert(field, value);
        }
        RowValues varying = longNames ? longRowValues() : usualRowValues();
        if (longFreeTexts) varying.insert(longFreeTextValues());
        auto data = std::make_shared<report::RowsDataSet>(sampleRows(row, varying));
        keep << data;
        input.dataSets.insert(set.key(), data.get());
    }
    for (const QString& field : windowFieldsRead(slip)) {
        const QString value = windowSample(name, field, longNames, longFreeTexts);
        QVERIFY2(!value.isEmpty(), qPrintable(QStringLiteral("no usual value for ") + field));
        input.windowFields.insert(field, value);
    }

    const report::PreparedReport prepared = report::Prepare(slip, input);
    QStringList faults;
    for (const report::PreparedPage& page : prepared.pages) faults << faultsOf(page, slip.paper);
    QVERIFY2(faults.isEmpty(),
             qPrintable(QStringLiteral("%1 faults, the first:\n").arg(faults.size()) +
                        faults.mid(0, 20).join(QLatin1Char('\n'))));
    // Usual names keep their rows as the template draws them.
    if (!longNames) QCOMPARE(boxesOf(prepared), boxesOf(report::Prepare(fixedRows(slip), input)));
}

QTEST_MAIN(TestSlipLayout)
#include "tst_sliplayout.moc"
