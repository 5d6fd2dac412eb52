#pragma once

#include <QList>
#include <QString>
#include <utility>

// The shop's settings: section "程序参数" of "myini.ini" in the program
// folder. Each call opens the file, reads or writes its key and closes it.
QString SettingsPath();
QString ReadSetting(const QString& key, const QString& fallback);
bool ReadSettingBool(const QString& key, bool fallback);
bool SettingExists(const QString& key);
// False when the file cannot be written; the user is then told so.
bool WriteSetting(const QString& key, const QString& value);
bool WriteSettingBool(const QString& key, bool value);
// Writes several keys with one opening of the file; false (and the user told)
// when it cannot be written.
bool WriteSettings(const QList<std::pair<QString, QString>>& values);

// The keys of section "程序参数" and their defaults. Where readers differ,
// each reader's default is named after it.
namespace setting {
inline const QString kShopName = QStringLiteral("店铺名称");
inline const QString kShopNameDefault;  // slips, reports, settings window
inline const QString kShopNameMainDefault = QStringLiteral("请修改");  // the main window's creation
inline const QString kSlogan = QStringLiteral("广告语");
inline const QString kSloganDefault;                                 // settings window
inline const QString kSloganMainDefault = QStringLiteral("请修改");  // the main window's creation
inline const QString kAddressPhone = QStringLiteral("地址电话");
inline const QString kAddressPhoneDefault;
inline const QString kPaper = QStringLiteral("规格");
inline const QString kPaperDefault = QStringLiteral("120");
inline const QString kPreview = QStringLiteral("预览");
inline const QString kPreviewDefault = QStringLiteral("是");
inline const QString kLoginTip = QStringLiteral("登陆提示");
inline const QString kLoginTipDefault = QStringLiteral("是");
inline const QString kBackupTip = QStringLiteral("备份提示");
inline const QString kBackupTipDefault = QStringLiteral("是");
inline const QString kResolutionTip = QStringLiteral("分辨率提示");
inline const QString kResolutionTipDefault = QStringLiteral("未");
inline const QString kReminders = QStringLiteral("提醒");
inline constexpr bool kRemindersDefault = true;
inline const QString kStockAgeMonths = QStringLiteral("入库时间超期");
inline const QString kStockAgeMonthsDefault = QStringLiteral("3");
inline const QString kStockAlarm = QStringLiteral("库存警戒");
inline const QString kStockAlarmDefault = QStringLiteral("5");
inline const QString kSmsSelectAll = QStringLiteral("全选短信");
inline const QString kSmsSelectAllDefault = QStringLiteral("是");
inline const QString kRepairNote = QStringLiteral("说明");
inline const QString kRepairNoteDefault = QStringLiteral("请修改为适合自己的说明文字然后保存！");
inline constexpr int kRepairNoteMaxLength = 254;
// The purchase-price switches: "显示" is off by default, every other one on.
inline const QString kShowPriceSale = QStringLiteral("显示");
inline constexpr bool kShowPriceSaleDefault = false;
inline constexpr bool kShowPriceDefault = true;  // "显示1" ... "显示1005"

inline const QString kYes = QStringLiteral("是");
inline const QString kNo = QStringLiteral("否");
}  // namespace setting
