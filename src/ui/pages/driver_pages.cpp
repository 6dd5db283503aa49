// The pages that only bind their controls to properties of the driver object.
#include "ui/pages/driver_pages.h"

namespace tovex::ui
{
namespace
{

using D = DriverClient;

std::unique_ptr<TParamPage> Plain(std::wstring_view caption, std::vector<Field> fields)
{
    return std::make_unique<TParamPage>(caption, std::move(fields));
}

// The print and cut page: the line count means something only while paper is fed after a cut.
class CutPage final : public TParamPage
{
public:
    CutPage()
        : TParamPage(
              L"Печать и отрезка",
              {{.Name = L"lblInfo",
                .Label = L"Включение опции \"Проматывать чековую ленту после отрезки\" может предотвратить наматывание "
                         L"ленты на валик. Эта опция актуальна для некоторых моделей, встраиваемых в терминалы.",
                .Type = Kind::Note},
               {.Name = L"chkFeedAfterCut",
                .Label = L"Проматывать чековую ленту после отрезки",
                .Type = Kind::Check,
                .Bound = Bind(L"FeedAfterCut", &D::Get_FeedAfterCut, &D::Set_FeedAfterCut),
                .OnClick = [](Page& page) { static_cast<CutPage&>(page).UpdateEnabling(); }},
               {.Name = L"edtFeedLineCount",
                .Label = L"Количество строк промотки:",
                .Type = Kind::Spin,
                .Bound = Bind(L"FeedLineCount", &D::Get_FeedLineCount, &D::Set_FeedLineCount),
                .Min = 1,
                .Max = 255},
               {.Name = L"chkWrapStrings",
                .Label = L"Переносить строки по ширине печати  в методе PrintString",
                .Type = Kind::Check,
                .Bound = Bind(L"WrapStrings", &D::Get_WrapStrings, &D::Set_WrapStrings),
                .OnClick = [](Page& page) { static_cast<CutPage&>(page).UpdateEnabling(); }},
               {.Name = L"edtItemNameLength",
                .Label = L"Кол-во используемых символов наименования товара (0 - использовать целиком)",
                .Type = Kind::Spin,
                .Bound = Bind(L"ItemNameLength", &D::Get_ItemNameLength, &D::Set_ItemNameLength),
                .Min = 0,
                .Max = 255}})
    {
    }

    void UpdatePage() override
    {
        TParamPage::UpdatePage();
        UpdateEnabling();
    }

private:
    void UpdateEnabling() { Enable(L"edtFeedLineCount", std::get<bool>(Get(L"chkFeedAfterCut"))); }
};

// The TLS switch is a mode in the driver object: any mode but 0 shows as on, and on is written as mode 1.
Binding TlsSwitch()
{
    return {L"TLSMode", [](const D& driver) { return Value(driver.Get_TLSMode() != 0); },
            [](const D& driver, const Value& on) { driver.Set_TLSMode(std::get<bool>(on) ? 1 : 0); }};
}

} // namespace

std::unique_ptr<TParamPage> MakeLockPage()
{
    return Plain(L"Блокировка", {{.Name = L"edtLockTimeout",
                                  .Label = L"Таймаут блокировки порта, мс:",
                                  .Type = Kind::Edit,
                                  .Bound = Bind(L"LockTimeout", &D::Get_LockTimeout, &D::Set_LockTimeout)}});
}

std::unique_ptr<TParamPage> MakeCommandRetryPage()
{
    return Plain(L"Повтор команд",
                 {{.Name = L"lblInfo",
                   .Label = L"Повтор команд работает для комад, не изменяющих состояние ФР.\nЭто запросы состояния, "
                            L"запрос параметров устройства и т.д.",
                   .Type = Kind::Note},
                  {.Name = L"edtCommandRetryCount",
                   .Label = L"Масимальное количество повторов:",
                   .Type = Kind::Spin,
                   .Bound = Bind(L"CommandRetryCount", &D::Get_CommandRetryCount, &D::Set_CommandRetryCount),
                   .Min = 1,
                   .Max = 100,
                   .Default = 3},
                  {.Name = L"edtMaxAnsCount",
                   .Label = L"Количество повторов чтения ответа:",
                   .Type = Kind::Spin,
                   .Bound = Bind(L"MaxAnswerReadCount", &D::Get_MaxAnswerReadCount, &D::Set_MaxAnswerReadCount),
                   .Min = 1,
                   .Max = 100,
                   .Default = 5},
                  {.Name = L"chkDoNotSendENQ",
                   .Label = L"Не посылать ENQ перед каждой командой",
                   .Type = Kind::Check,
                   .Bound = Bind(L"DoNotSendENQ", &D::Get_DoNotSendENQ, &D::Set_DoNotSendENQ),
                   .Default = false},
                  {.Name = L"edtMaxCmdCount",
                   .Label = L"Макс. количество повторов посылки команды:",
                   .Type = Kind::Spin,
                   .Bound = Bind(L"MaxCommandSendCount", &D::Get_MaxCommandSendCount, &D::Set_MaxCommandSendCount),
                   .Min = 1,
                   .Max = 100,
                   .Default = 5,
                   .Remark = L"(Протокол ККТ 2.0)"}});
}

std::unique_ptr<TParamPage> MakeCutPage()
{
    return std::make_unique<CutPage>();
}

std::unique_ptr<TParamPage> MakeWaitConnectionPage()
{
    return Plain(
        L"Подключение",
        {{.Name = L"lblInfo",
          .Label = L"Таймаут ожидания подключения используется при выполнении\nметодов WaitConnect и WaitForPrinting. "
                   L"Этот параметр задает\nвремя ожидания возобновления связи в случае отсутствия или\nпотери связи с "
                   L"устройством.",
          .Type = Kind::Note},
         {.Name = L"edtConnectionTimeout",
          .Label = L"Таймаут ожидания подключения, мс:",
          .Type = Kind::Edit,
          .Bound = Bind(L"ConnectionTimeout", &D::Get_ConnectionTimeout, &D::Set_ConnectionTimeout)},
         {.Name = L"chkReconnectPort",
          .Label = L"Пытаться переподключить порт, в случае ошибки \"порт недоступен\"",
          .Type = Kind::Check,
          .Bound = Bind(L"ReconnectPort", &D::Get_ReconnectPort, &D::Set_ReconnectPort)},
         {.Name = L"edtTCPConnectionTimeout",
          .Label = L"Таймаут подключения по TCP, мс:",
          .Type = Kind::Edit,
          .Bound = Bind(L"TCPConnectionTimeout", &D::Get_TCPConnectionTimeout, &D::Set_TCPConnectionTimeout)},
         {.Name = L"edtSyncTimeout",
          .Label = L"Задержка при синхронизации протокола 2.0, мс (0 - нет задержки):",
          .Type = Kind::Edit,
          .Bound = Bind(L"SyncTimeout", &D::Get_SyncTimeout, &D::Set_SyncTimeout)},
         {.Name = L"edtDelayOnDisconnect",
          .Label = L"Задержка после отключения, мс (Калвор-Мобайл)",
          .Type = Kind::Edit,
          .Bound = Bind(L"DelayOnDisconnect", &D::Get_DelayOnDisconnect, &D::Set_DelayOnDisconnect)},
         {.Name = L"chkUseTLS",
          .Label = L"Подключаться к ККТ по протоколу TLS/SSL (Только для касс, поддерживающих прошивку верси D.X, "
                   L"требуется настройка)",
          .Type = Kind::Check,
          .Bound = TlsSwitch()},
         {.Name = L"chkDisconnectOnIdle",
          .Label = L"Разрывать связь при простое (экспериментальная функция)",
          .Type = Kind::Check,
          .Bound = Bind(L"DisconnectOnIdle", &D::Get_DisconnectOnIdle, &D::Set_DisconnectOnIdle)},
         {.Name = L"edtDisconnectOnIdleTimeout",
          .Label = L"Разрывать связь при простое более, мс",
          .Type = Kind::Edit,
          .Bound =
              Bind(L"DisconnectOnIdleTimeout", &D::Get_DisconnectOnIdleTimeout, &D::Set_DisconnectOnIdleTimeout)}});
}

std::unique_ptr<TParamPage> MakeStatusCommandPage()
{
    return Plain(
        L"Запрос состояния",
        {{.Name = L"lblInfo",
          .Label = L"Команда запроса состояния используется при вызове метода\nWaitForPrinting.",
          .Type = Kind::Note},
         {.Name = L"cbStatusCommand",
          .Label = L"Команда запроса состояния:",
          .Type = Kind::DropDown,
          .Bound = Bind(L"StatusCommand", &D::Get_StatusCommand, &D::Set_StatusCommand),
          .Items = {L"Выбор драйвера", L"Краткий запрос состояния, 10h", L"Полный запрос состояния, 11h"}},
         {.Name = L"chkAutoSensorValues",
          .Label = L"Автоматически корректировать значения датчиков в зависимости от их наличия",
          .Type = Kind::Check,
          .Bound = Bind(L"AutoSensorValues", &D::Get_AutoSensorValues, &D::Set_AutoSensorValues)},
         {.Name = L"edtWaitForPrintingDelay",
          .Label = L"Задержка между запросами состояния в методе WaitForPrinting, мс:",
          .Type = Kind::Digits,
          .Bound = Bind(L"WaitForPrintingDelay", &D::Get_WaitForPrintingDelay, &D::Set_WaitForPrintingDelay)}});
}

std::unique_ptr<TParamPage> MakeReportPage()
{
    return Plain(L"Отчеты", {{.Name = L"chbPrintJournalBeforeZReport",
                              .Label = L"Cнимать отчет контрольной ленты перед снятием Z-отчета",
                              .Type = Kind::Check,
                              .Bound = Bind(L"PrintJournalBeforeZReport", &D::Get_PrintJournalBeforeZReport,
                                            &D::Set_PrintJournalBeforeZReport)},
                             {.Name = L"chkAutoOpenSession",
                              .Label = L"Автоматически открывать смену при открытии чека",
                              .Type = Kind::Check,
                              .Bound = Bind(L"AutoOpenSession", &D::Get_AutoOpenSession, &D::Set_AutoOpenSession)},
                             {.Name = L"chkCorrectDateTimeOnOpenSession",
                              .Label = L"Автоматически синхронизировать дату и время в ККТ с ПК при открытии смены",
                              .Type = Kind::Check,
                              .Bound = Bind(L"CorrectDateTimeOnOpenSession", &D::Get_CorrectDateTimeOnOpenSession,
                                            &D::Set_CorrectDateTimeOnOpenSession)}});
}

std::unique_ptr<TParamPage> MakeTranslationPage()
{
    return Plain(
        L"Перевод сообщений",
        {{.Name = L"lblInfo", .Label = L"Строки для замены хранятся в файлах DevMessages.*", .Type = Kind::Note},
         {.Name = L"chbTranslationEnabled",
          .Label = L"Разрешить перевод названий таблиц и полей ФР",
          .Type = Kind::Check,
          .Bound = Bind(L"TranslationEnabled", &D::Get_TranslationEnabled, &D::Set_TranslationEnabled)}});
}

std::unique_ptr<TParamPage> MakeBarcodePage()
{
    return Plain(L"Штрихкод", {{.Name = L"cbSwapBytesMode",
                                .Label = L"Режим печати линии:",
                                .Type = Kind::DropDown,
                                .Bound = Bind(L"SwapBytesMode", &D::Get_SwapBytesMode, &D::Set_SwapBytesMode),
                                .Default = 3,
                                .Items = {L"Переворачивать байты", L"Не переворачивать байты",
                                          L"Свойство драйвера SwapBytes", L"Описание модели ФР (файл Models.xml)"}},
                               {.Name = L"edtBarcodeFirstLine",
                                .Label = L"Номер строки для загрузки штрихкода графикой:",
                                .Type = Kind::Spin,
                                .Bound = Bind(L"BarcodeFirstLine", &D::Get_BarcodeFirstLine, &D::Set_BarcodeFirstLine),
                                .Min = 1,
                                .Max = 100,
                                .Default = 1}});
}

std::unique_ptr<TParamPage> MakeErrorDescriptionPage()
{
    return Plain(L"Описание ошибок", {{.Name = L"chbRequestErrorDescription",
                                       .Label = L"Запрашивать описание ошибки из ФР отдельной командой",
                                       .Type = Kind::Check,
                                       .Bound = Bind(L"RequestErrorDescription", &D::Get_RequestErrorDescription,
                                                     &D::Set_RequestErrorDescription)}});
}

std::unique_ptr<TParamPage> MakeOFDPage()
{
    return Plain(L"Тестов. передача в ОФД",
                 {{.Name = L"chkEnabled",
                   .Label = L"Передавать данные ФН на сервер ОФД средствами драйвера",
                   .Type = Kind::Check,
                   .Bound = Bind(L"OFDEnabled", &D::Get_OFDEnabled, &D::Set_OFDEnabled),
                   .Default = false},
                  {.Name = L"chkAutoOFDExchange",
                   .Label = L"Всегда передавать данные средствами драйвера для моделей с поддержкой EoD",
                   .Type = Kind::Check,
                   .Bound = Bind(L"AutoOFDExchange", &D::Get_AutoOFDExchange, &D::Set_AutoOFDExchange)},
                  {.Name = L"edtTimeout",
                   .Label = L"Период опроса, сек.:",
                   .Type = Kind::Edit,
                   .Bound = Bind(L"OFDPollPeriod", &D::Get_OFDPollPeriod, &D::Set_OFDPollPeriod),
                   .Default = 5},
                  {.Name = L"edtOFDReadTimeout",
                   .Label = L"Таймаут ответа ОФД, мс:",
                   .Type = Kind::Edit,
                   .Bound = Bind(L"OFDReadTimeout", &D::Get_OFDReadTimeout, &D::Set_OFDReadTimeout),
                   .Default = 25000}});
}

} // namespace tovex::ui
