#include "support/ui/table_rig.h"

#include "support/window_robot.h"

namespace tovex::test
{
namespace
{

std::vector<sim::Table> SmallTables(const sim::Table& passwords)
{
    const sim::Field number{.Name = "НОМЕР КАССЫ", .Size = 1, .Min = 1, .Max = 99};
    const sim::Field text{.Name = "ТЕКСТ", .IsText = true, .Size = 8, .Max = 0};
    const sim::Field locked{.Name = "ЗАВОДСКОЙ", .Size = 1, .Max = 255, .ReadOnly = true};
    return {sim::Table{.Name = "ТИП И РЕЖИМ КАССЫ", .RowCount = 1, .Fields = {number, text}}, passwords,
            sim::Table{.Name = "СЛУЖЕБНАЯ", .RowCount = 2, .Fields = {locked}}};
}

} // namespace

TableRig::TableRig()
{
    // The driver reads tables of its own as it connects.
    DrvCheck(Driver, Driver.Connect());
    // So that each refusal reaches the manager at once.
    Driver.Set_CommandRetryCount(0);
    Device.Change([](sim::Device& device) {
        device.Tables.All = SmallTables(device.Tables.At(sim::OperatorsTable));
        device.Tables.SetText(2, 3, 2, "  КАССИР ");
    });
    Device.ClearRecord();
}

Answers::Answers(std::vector<int> buttons)
    : FThread([this, buttons = std::move(buttons)](const std::stop_token& stop) {
          for (const int button : buttons)
          {
              const HWND box = AwaitDialogBox();
              if (box == nullptr || stop.stop_requested())
                  return;
              {
                  const std::scoped_lock lock(FLock);
                  FTexts.push_back(MessageBoxText(box));
              }
              SendMessageW(box, WM_COMMAND, button, 0);
              while (IsWindow(box) && IsWindowVisible(box))
                  Sleep(5);
          }
      })
{
}

std::vector<std::wstring> Answers::Texts() const
{
    const std::scoped_lock lock(FLock);
    return FTexts;
}

} // namespace tovex::test
