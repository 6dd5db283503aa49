#include "foundation/commands.h"

#include "foundation/translation.h"

#include <algorithm>

namespace tovex
{
namespace
{

constexpr Byte ServicePrefix = 0xFE;
constexpr Byte ExtendedPrefix = 0xFF;

constexpr int UsualTimeout = 30'000;

struct CommandInfo
{
    Cmd Code;
    std::wstring_view Name;
    int Timeout = UsualTimeout;
};

// Logs and "Timeouts.cfg" show these names, stray blanks included.
constexpr CommandInfo Commands[] = {
    {Cmd::DampRequest, Translatable(L"Запрос дампа")},
    {Cmd::GetData, Translatable(L"Запрос данных")},
    {Cmd::InterruptDataStream, Translatable(L"Прерывание выдачи данных")},
    {Cmd::FiscalizationWithLongRNM, Translatable(L"Фискализация с длинным РНМ")},
    {Cmd::SetLongSerialNumber, Translatable(L"Ввод длинного заводского номера")},
    {Cmd::GetLongSerialNumberAndLongRNM, Translatable(L"Запрос длинного заводского номера")},
    {Cmd::GetShortECRStatus, Translatable(L"Короткий запрос состояния"), 5'000},
    {Cmd::GetECRStatus, Translatable(L"Запрос состояния"), 5'000},
    {Cmd::PrintWideString, Translatable(L"Печать жирной строки")},
    {Cmd::Beep, Translatable(L"Гудок")},
    {Cmd::SetExchangeParam, Translatable(L"Установка параметров обмена")},
    {Cmd::GetExchangeParam, Translatable(L"Чтение параметров обмена")},
    {Cmd::ResetSettings, Translatable(L"Технологическое обнуление"), 60'000},
    {Cmd::PrintString, Translatable(L"Печать строки")},
    {Cmd::PrintDocumentTitle, Translatable(L"Печать заголовка документа")},
    {Cmd::Test, Translatable(L"Тестовый прогон")},
    {Cmd::GetCashReg, Translatable(L"Запрос денежного регистра")},
    {Cmd::GetOperationReg, Translatable(L"Запрос операционного регистра")},
    {Cmd::WriteTable, Translatable(L"Запись таблицы")},
    {Cmd::ReadTable, Translatable(L"Чтение таблицы")},
    {Cmd::SetPointPosition, Translatable(L"Запись положения десятичной точки")},
    {Cmd::SetTime, Translatable(L"Программирование времени")},
    {Cmd::SetDate, Translatable(L"Программирование даты")},
    {Cmd::ConfirmDate, Translatable(L"Подтверждение программирования даты")},
    {Cmd::InitTable, Translatable(L"Инициализация таблиц")},
    {Cmd::CutCheck, Translatable(L"Отрезка чека")},
    {Cmd::GetFontMetrics, Translatable(L"Прочитать параметры шрифта"), 5'000},
    {Cmd::ResetSummary, Translatable(L"Общее гашение")},
    {Cmd::OpenDrawer, Translatable(L"Открыть денежный ящик")},
    {Cmd::FeedDocument, Translatable(L"Протяжка")},
    {Cmd::EjectSlipDocument, Translatable(L"Выброс подкладного документа")},
    {Cmd::InterruptTest, Translatable(L"Прерывание тестового прогона")},
    {Cmd::PrintOperationReg, Translatable(L"Снятие показаний операционных регистров")},
    {Cmd::GetTableStruct, Translatable(L"Запрос структуры таблицы")},
    {Cmd::GetFieldStruct, Translatable(L"Запрос структуры поля")},
    {Cmd::PrintStringWithFont, Translatable(L"Печать строки данным шрифтом")},
    {Cmd::PrintReportWithoutCleaning, Translatable(L"Суточный отчет без гашения")},
    {Cmd::PrintReportWithCleaning, Translatable(L"Суточный отчет с гашением")},
    {Cmd::PrintDepartmentReport, Translatable(L"Отчёт по секциям")},
    {Cmd::PrintTaxReport, Translatable(L"Отчёт по налогам")},
    {Cmd::PrintCashierReport, Translatable(L"Отчёт по кассирам")},
    {Cmd::PrintHourlyReport, Translatable(L"Отчёт почасовой")},
    {Cmd::PrintWareReport, Translatable(L"Отчёт по товарам")},
    {Cmd::LoadGraphics512, Translatable(L"Загрузка графики 512")},
    {Cmd::DrawScale, Translatable(L"Печать графики с масштабированием")},
    {Cmd::CashIncome, Translatable(L"Внесение")},
    {Cmd::CashOutcome, Translatable(L"Выплата")},
    {Cmd::PrintCliche, Translatable(L"Печать клише")},
    {Cmd::FinishDocument, Translatable(L"Завершение документа и печать клише")},
    {Cmd::PrintTrailer, Translatable(L"Печать рекламного текста")},
    {Cmd::CloseCheckBel, Translatable(L"Закрытие чека (Беларусь)")},
    {Cmd::SetSerialNumber, Translatable(L"Ввод заводского номера")},
    {Cmd::InitFM, Translatable(L"Инициализация ФП"), 20'000},
    {Cmd::GetFMRecordsSum, Translatable(L"Запрос суммы записей в ФП")},
    {Cmd::GetLastFMRecordDate, Translatable(L"Запрос даты последней записи в ФП")},
    {Cmd::GetRangeDatesAndSessions, Translatable(L"Запрос диапазона дат и смен")},
    {Cmd::Fiscalization, Translatable(L"Фискализация")},
    {Cmd::FiscalReportForDatesRange, Translatable(L"Фискальный отчет по диапазону дат"), 35'000},
    {Cmd::FiscalReportForSessionRange, Translatable(L"Фискальный отчет по диапазону смен"), 20'000},
    {Cmd::InterruptFullReport, Translatable(L"Прерывание полного отчета")},
    {Cmd::GetFiscalizationParameters, Translatable(L"Чтение параметров фискализации")},
    {Cmd::ReadErrorDescription, Translatable(L"Запрос описания ошибки")},
    {Cmd::OpenFiscalSlipDocument, Translatable(L"Открыть фискальный подкладной документ")},
    {Cmd::OpenStandardFiscalSlipDocument, Translatable(L"Открыть стандартный фискальный подкладной документ")},
    {Cmd::RegistrationOnSlipDocument, Translatable(L"Формирование операции на подкладном документе")},
    {Cmd::StandardRegistrationOnSlipDocument,
     Translatable(L"Формирование стандартной операции на подкладном документе")},
    {Cmd::DiscountOnSlipDocument, Translatable(L"Формирование скидки на подкладном документе")},
    {Cmd::StandardDiscountOnSlipDocument, Translatable(L"Формирование стандартной скидки на подкладном документе")},
    {Cmd::CloseCheckOnSlipDocument, Translatable(L"Формирование закрытия чека на подкладном документе")},
    {Cmd::StandardCloseCheckOnSlipDocument,
     Translatable(L"Формирование стандартного закрытия чека на подкладном документе")},
    {Cmd::ConfigureSlipDocument, Translatable(L"Конфигурация подкладного документа")},
    {Cmd::ConfigureStandardSlipDocument, Translatable(L"Установка стандартной конфигурации подкладного документа")},
    {Cmd::FillSlipDocumentWithUnfiscalInfo,
     Translatable(L"Заполнение буфера подкладного документа нефискальной информацией")},
    {Cmd::ClearSlipDocumentBufferString,
     Translatable(L"Очистка строки буфера подкладного документа от нефискальной информации")},
    {Cmd::ClearSlipDocumentBuffer,
     Translatable(L"Очистка всего буфера подкладного документа от нефискальной информации")},
    {Cmd::PrintSlipDocument, Translatable(L"Печать подкладного документа")},
    {Cmd::ConfigureGeneralSlipDocument, Translatable(L"Общая конфигурация подкладного документа")},
    {Cmd::Sale, Translatable(L"Продажа")},
    {Cmd::Buy, Translatable(L"Покупка")},
    {Cmd::ReturnSale, Translatable(L"Возврат продажи")},
    {Cmd::ReturnBuy, Translatable(L"Возврат покупки")},
    {Cmd::Storno, Translatable(L"Сторно")},
    {Cmd::CloseCheck, Translatable(L"Закрытие чека")},
    {Cmd::Discount, Translatable(L"Скидка")},
    {Cmd::Charge, Translatable(L"Надбавка")},
    {Cmd::CancelCheck, Translatable(L"Аннулирование чека")},
    {Cmd::CheckSubTotal, Translatable(L"Подытог чека")},
    {Cmd::StornoDiscount, Translatable(L"Сторно скидки")},
    {Cmd::StornoCharge, Translatable(L"Сторно надбавки")},
    {Cmd::RepeatDocument, Translatable(L"Повтор документа")},
    {Cmd::OpenCheck, Translatable(L"Открыть чек")},
    {Cmd::DozeOilCheck, Translatable(L"Формирование чека отпуска нефтепродуктов в режиме предоплаты заданной дозы")},
    {Cmd::SummOilCheck,
     Translatable(L"Формирование чека отпуска нефтепродуктов в режиме предоплаты на заданную сумму")},
    {Cmd::OilCorrectionCheck, Translatable(L"Формирование чека коррекции при неполном отпуске нефтепродуктов")},
    {Cmd::SetDozeInMilliliters, Translatable(L"Задание дозы РК в миллилитрах")},
    {Cmd::SetDozeInMoney, Translatable(L"Задание дозы РК в денежных единицах")},
    {Cmd::OilSale, Translatable(L"Продажа нефтепродуктов")},
    {Cmd::StopRK, Translatable(L"Останов РК")},
    {Cmd::LaunchRK, Translatable(L"Пуск РК")},
    {Cmd::ResetRK, Translatable(L"Сброс РК")},
    {Cmd::ResetAllTRK, Translatable(L"Сброс всех ТРК")},
    {Cmd::SetRKParameters, Translatable(L"Задание параметров РК")},
    {Cmd::GetLiterSumCounter, Translatable(L"Считать литровый суммарный счетчик")},
    {Cmd::GetCurrentDoze, Translatable(L"Запрос текущей дозы РК")},
    {Cmd::GetRKStatus, Translatable(L"Запрос состояния РК")},
    {Cmd::EKLZDepartmentReportInDatesRange, Translatable(L"Отчет ЭКЛЗ по отделам в заданном диапазоне дат")},
    {Cmd::EKLZDepartmentReportInSessionsRange,
     Translatable(L"Отчет ЭКЛЗ по отделам в заданном диапазоне номеров смен")},
    {Cmd::EKLZSessionReportInDatesRange, Translatable(L"Отчет ЭКЛЗ по закрытиям смен в заданном диапазоне дат")},
    {Cmd::EKLZSessionReportInSessionsRange,
     Translatable(L"Отчет ЭКЛЗ по закрытиям смен в заданном диапазоне номеров смен")},
    {Cmd::ReadEKLZSessionTotal, Translatable(L"Итоги смены по номеру смены ЭКЛЗ")},
    {Cmd::ReadEKLZDocumentOnKPK, Translatable(L"Платежный документ из ЭКЛЗ по номеру КПК")},
    {Cmd::EKLZJournalOnSessionNumber, Translatable(L"Контрольная лента из ЭКЛЗ по номеру смены")},
    {Cmd::StopEKLZDocumentPrinting, Translatable(L"Прерывание полного отчета ЭКЛЗ")},
    {Cmd::EKLZActivizationResult, Translatable(L"Итог активизации ЭКЛЗ")},
    {Cmd::EKLZActivization, Translatable(L"Активизация ЭКЛЗ")},
    {Cmd::CloseEKLZArchive, Translatable(L"Закрытие архива ЭКЛЗ")},
    {Cmd::GetEKLZSerialNumber, Translatable(L"Запрос регистрационного номера ЭКЛЗ")},
    {Cmd::EKLZInterrupt, Translatable(L"Прекращение ЭКЛЗ")},
    {Cmd::GetEKLZCode1Report, Translatable(L"Запрос состояния ЭКЛЗ по коду 1")},
    {Cmd::GetEKLZCode2Report, Translatable(L"Запрос состояния ЭКЛЗ по коду 2")},
    {Cmd::TestEKLZArchiveIntegrity, Translatable(L"Тест целостности архива ЭКЛЗ")},
    {Cmd::ContinuePrint, Translatable(L"Продолжение печати")},
    {Cmd::GetEKLZVersion, Translatable(L"Запрос версии ЭКЛЗ")},
    {Cmd::InitEKLZArchive, Translatable(L"Инициализация архива ЭКЛЗ"), 20'000},
    {Cmd::GetEKLZData, Translatable(L"Запрос данных отчёта ЭКЛЗ")},
    {Cmd::GetEKLZJournal, Translatable(L"Запрос контрольной ленты ЭКЛЗ"), 40'000},
    {Cmd::GetEKLZDocument, Translatable(L"Запрос документа ЭКЛЗ"), 40'000},
    {Cmd::GetEKLZDepartmentReportInDatesRange, Translatable(L"Запрос отчёта ЭКЛЗ по отделам в заданном диапазоне дат"),
     150'000},
    {Cmd::GetEKLZDepartmentReportInSessionsRange,
     Translatable(L"Запрос отчёта ЭКЛЗ по отделам в заданном диапазоне номеров смен"), 150'000},
    {Cmd::GetEKLZSessionReportInDatesRange,
     Translatable(L"Запрос отчёта ЭКЛЗ по закрытиям смен в заданном диапазоне дат"), 100'000},
    {Cmd::GetEKLZSessionReportInSessionsRange,
     Translatable(L"Запрос отчёта ЭКЛЗ по закрытиям смен в заданном диапазоне номеров смен"), 100'000},
    {Cmd::GetEKLZSessionTotal, Translatable(L"Запрос в ЭКЛЗ итогов смены по номеру смены"), 40'000},
    {Cmd::GetEKLZActivizationResult, Translatable(L"Запрос итога активизации ЭКЛЗ")},
    {Cmd::SetEKLZResultCode, Translatable(L"Вернуть ошибку ЭКЛЗ")},
    {Cmd::LoadLineData, Translatable(L"Загрузка графики")},
    {Cmd::Draw, Translatable(L"Печать графики")},
    {Cmd::PrintBarCode, Translatable(L"Печать штрихкода")},
    {Cmd::DrawEx, Translatable(L"Печать расширенной графики")},
    {Cmd::LoadLineDataEx, Translatable(L"Загрузка расширенной графики")},
    {Cmd::PrintLine, Translatable(L"Печать графической линии")},
    {Cmd::GetIBMStatus, Translatable(L"Запрос состояния принтера IBM")},
    {Cmd::GetShortIBMStatus, Translatable(L"Краткий запрос состояния принтера IBM")},
    {Cmd::OpenSession, Translatable(L"Открытие смены"), 40'000},
    {Cmd::ControlScreen, Translatable(L"Управление заслонкой")},
    {Cmd::OutputReceipt, Translatable(L"Выдать чек")},
    {Cmd::GetECRParams, Translatable(L"Запрос параметров модели")},
    {Cmd::GetDeviceMetrics, Translatable(L"Получить тип устройства")},
    {Cmd::ControlPort, Translatable(L"Управление портом")},
    {Cmd::Service, Translatable(L"Сервисная команда")},
    {Cmd::FNGetStatus, Translatable(L"Запрос статуса ФН")},
    {Cmd::FNGetSerial, Translatable(L"Запрос номера ФН")},
    {Cmd::FNGetExpirationTime, Translatable(L"Запрос срока действия ФН")},
    {Cmd::FNGetVersion, Translatable(L"Запрос версии ФН")},
    {Cmd::FNBeginRegistrationReport, Translatable(L"Начать отчет о регистрации ККТ")},
    {Cmd::FNBuildRegistrationReport, Translatable(L"Сформировать отчёт о регистрации ККТ")},
    {Cmd::FNResetState, Translatable(L"Сброс состояния ФН")},
    {Cmd::FNCancelDocument, Translatable(L"Отменить документ в ФН")},
    {Cmd::FNGetFiscalizationResult, Translatable(L"Запрос итогов последней фискализации (перерегистрации)")},
    {Cmd::FNFindDocument, Translatable(L"Найти фискальный документ по номеру")},
    {Cmd::FNOpenSession, Translatable(L"Открыть смену в ФН")},
    {Cmd::FNSendTLV, Translatable(L"Передать произвольную TLV структуру")},
    {Cmd::FNDiscountOperation, Translatable(L"Операция со скидками и надбавками")},
    {Cmd::FNGetBufferData, Translatable(L"Запросить о наличие данных в буфере")},
    {Cmd::FNReadBufferDataBlock, Translatable(L"Прочитать блок данных из буфера")},
    {Cmd::FNStartWriteBufferData, Translatable(L"Начать запись данных в буфер")},
    {Cmd::FNWriteBufferDataBlock, Translatable(L"Записать блок данных в буфер")},
    {Cmd::FNBuildReregistrationReport, Translatable(L"Сформировать отчёт о перерегистрации ККТ")},
    {Cmd::FNBeginCorrectionReceipt, Translatable(L"Начать формирование чека коррекции")},
    {Cmd::FNBuildCorrectionReceipt, Translatable(L"Сформировать чек коррекции")},
    {Cmd::FNBeginCalculationStateReport, Translatable(L"Начать формирование отчёта о состоянии расчётов")},
    {Cmd::FNBuildCalculationStateReport, Translatable(L"Сформировать отчёт о состоянии расчётов")},
    {Cmd::FNGetInfoExchangeStatus, Translatable(L"Получить статус информационного  обмена")},
    {Cmd::FNRequestFiscalDocumentTLV, Translatable(L"Запросить фискальный документ в TLV формате")},
    {Cmd::FNReadFiscalDocumentTLV, Translatable(L"Чтение TLV фискального документа")},
    {Cmd::FNGetOFDTicketByDocNumber, Translatable(L"Запрос квитанции о получении данных в ОФД по номеру  документа")},
    {Cmd::FNBeginCloseFiscalMode, Translatable(L"Начать закрытие фискального режима")},
    {Cmd::FNCloseFiscalMode, Translatable(L"Закрыть фискальный режим")},
    {Cmd::FNGetUnconfirmedDocCount, Translatable(L"Запрос количества ФД на которые нет квитанции")},
    {Cmd::FNGetCurrentSessionParams, Translatable(L"Запрос параметров текущей смены")},
    {Cmd::FNBeginOpenSession, Translatable(L"Начать открытие смены")},
    {Cmd::FNBeginCloseSession, Translatable(L"Начать закрытие смены")},
    {Cmd::FNCloseSession, Translatable(L"Закрыть смену в ФН")},
    {Cmd::FNCloseCheckEx, Translatable(L"Закрытие чека расширенное вариант V2")},
    {Cmd::FNOperation, Translatable(L"Операция V2")},
    {Cmd::FNSendTaxServiceAttribute, Translatable(L"Дополнительный реквизит ФНС")},
    {Cmd::FNOperationDiscounts, Translatable(L"Скидки и надбавки в операции")},
    {Cmd::FNSendNomenclatureCode, Translatable(L"Передача кода товарной номенклатуры")},
    {Cmd::FNBuildCorrectionReceipt2, Translatable(L"Сформировать чек коррекции V2")},
    {Cmd::FNDiscountChargeRN, Translatable(L"Скидка, надбавка на чек для Zezadora")},
    {Cmd::FNGetFiscalizationResultByNumber, Translatable(L"Запрос итогов фискализации (перерегистрации) V2")},
    {Cmd::FNSendTLVOperation, Translatable(L"Передать произвольную TLV структуру привязанную к операции")},
    {Cmd::LoadBlockOnSDCard, Translatable(L"Запись блока данных прошивки  ФР на SD карту")},
    {Cmd::OnlinePay, Translatable(L"Онлайн платёж")},
    {Cmd::OPGetLastStatus, Translatable(L"Статус онлайн платёжа")},
    {Cmd::OPGetLastRequisite, Translatable(L"Получить реквизит последнего онлайн платёжа")},
    {Cmd::FNGetFiscalizationParameter, Translatable(L"Запрос параметра фискализации ")},
    {Cmd::FNCheckItemBarcode, Translatable(L"Проверка  маркированного товара"), 40'000},
    {Cmd::FNCountersSync, Translatable(L"Синхронизировать регистры со счётчиком ФН")},
    {Cmd::FNGetFreeMemoryResource, Translatable(L"Запрос ресурса свободной памяти  в ФН")},
    {Cmd::FNSendTLVFromBuffer, Translatable(L"Передача в ФН  TLV из буфера")},
    {Cmd::ReadRandomSequence, Translatable(L"Получить случайную последовательность")},
    {Cmd::Authorization, Translatable(L"Авторизация")},
    {Cmd::FNSendItemBarcode, Translatable(L"Привязка  маркированного товара к позиции"), 40'000},
    {Cmd::FNGetKMServerExchangeStatus, Translatable(L"Получить состояние по передачи уведомлений")},
    {Cmd::FNAcceptMarkingCode, Translatable(L"Принять/отклонить КМ")},
    {Cmd::FNGetMarkingCodeWorkStatus, Translatable(L"Запрос статуса по работе с кодами маркировки")},
    {Cmd::FNBeginReadNotifications, Translatable(L"Начать выгрузку уведомлений  о реализации маркированных товаров")},
    {Cmd::FNReadNotificationBlock, Translatable(L"Прочитать блок уведомления")},
    {Cmd::FNConfirmNotificationRead, Translatable(L"Подтвердить выгрузку уведомления")},
    {Cmd::FNGetImplementation, Translatable(L"Запрос исполнения ФН")},
    {Cmd::FNGetDocumentSize, Translatable(L"Запрос размера данных документа в ФН")},
};
static_assert(std::ranges::is_sorted(Commands, {}, &CommandInfo::Code));

CommandInfo InfoOf(Cmd command)
{
    const auto* row = std::ranges::lower_bound(Commands, command, {}, &CommandInfo::Code);
    return row != std::end(Commands) && row->Code == command ? *row : CommandInfo{command};
}

} // namespace

Bytes CommandBytes(Cmd command)
{
    return ByteWriter().WriteIntRev(CodeOf(command), CodeOf(command) > 0xFF ? 2 : 1).Take();
}

Cmd CommandOf(ByteView data)
{
    const bool hasSubCode = data.size() > 1 && (data[0] == ServicePrefix || data[0] == ExtendedPrefix);
    return static_cast<Cmd>(ByteReader(data, ByteReader::PastEnd::Zeros).ReadIntRev(hasSubCode ? 2 : 1));
}

std::wstring GetCommandName(Cmd command)
{
    return GetRes(InfoOf(command).Name);
}

int GetCommandTimeout(Cmd command)
{
    return InfoOf(command).Timeout;
}

} // namespace tovex
