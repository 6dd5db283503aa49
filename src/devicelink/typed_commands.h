// Commands that carry their own request (In...) and answer (Out...) fields, so that they can be run without touching
// the driver's state: the transfer of data between the fiscal storage and the OFD, and what it needs to know.
#pragma once

#include "foundation/commands.h"

namespace tovex
{

class TCommand
{
public:
    virtual Cmd GetCode() const = 0;
    // Whether a failed exchange may be tried again.
    virtual bool GetCanRepeat() const { return false; }
    // Writes what follows the code.
    virtual void Encode(ByteWriter& request) const = 0;
    // Takes what follows the error byte. Too little raises DriverCode::InvalidAnswerLength and changes no field.
    virtual void Decode(ByteView data) = 0;

    // Of the last run.
    int ResultCode = 0;
    std::wstring ResultCodeDescription;

protected:
    ~TCommand() = default;
};

class ICommandExecutor
{
public:
    // Records the outcome in the command and returns its code. A failure of the device or the link is not raised.
    virtual int Execute(TCommand& command) = 0;

protected:
    ~ICommandExecutor() = default;
};

void CheckMinLength(ByteView data, std::size_t minimum);

struct TFNGetBufferDataCommand final : TCommand
{
    Cmd GetCode() const override { return Cmd::FNGetBufferData; }
    void Encode(ByteWriter& request) const override;
    void Decode(ByteView data) override;

    int InPassword = 0;
    int OutDataLength = 0;
    int OutDataBlockSize = 0;
};

struct TFNReadBufferDataBlockCommand final : TCommand
{
    Cmd GetCode() const override { return Cmd::FNReadBufferDataBlock; }
    void Encode(ByteWriter& request) const override;
    void Decode(ByteView data) override;

    int InPassword = 0;
    int InDataBlockNumber = 0; // the offset in bytes
    int InDataLength = 0;
    Bytes OutDataBlock;
};

struct TFNStartWriteBufferDataCommand final : TCommand
{
    Cmd GetCode() const override { return Cmd::FNStartWriteBufferData; }
    void Encode(ByteWriter& request) const override;
    void Decode(ByteView data) override;

    int InPassword = 0;
    int InDataLength = 0;
    int OutDataBlockSize = 0;
};

struct TFNWriteBufferDataBlockCommand final : TCommand
{
    Cmd GetCode() const override { return Cmd::FNWriteBufferDataBlock; }
    void Encode(ByteWriter& request) const override;
    void Decode(ByteView) override {}

    int InPassword = 0;
    int InDataBlockNumber = 0; // the offset in bytes
    Bytes InDataBlock;
};

struct TGetDeviceMetricsCommand final : TCommand
{
    Cmd GetCode() const override { return Cmd::GetDeviceMetrics; }
    void Encode(ByteWriter&) const override {}
    void Decode(ByteView data) override;

    int OutDeviceType = 0;
    int OutDeviceSubType = 0;
    int OutProtocolVersion = 0;
    int OutProtocolSubVersion = 0;
    int OutModel = 0;
    int OutLanguage = 0;
    std::wstring OutDeviceName;
};

struct TReadFieldStructCommand final : TCommand
{
    Cmd GetCode() const override { return Cmd::GetFieldStruct; }
    void Encode(ByteWriter& request) const override;
    void Decode(ByteView data) override;

    int InPassword = 0;
    int InTableNumber = 0;
    int InFieldNumber = 0;
    std::wstring OutFieldName;
    bool OutIsString = false;
    int OutFieldSize = 0;
    int OutMinValue = 0;
    int OutMaxValue = 0;
};

struct ReadTableCommand : TCommand
{
    Cmd GetCode() const override { return Cmd::ReadTable; }
    void Encode(ByteWriter& request) const override;

    int InPassword = 0;
    int InTableNumber = 0;
    int InRowNumber = 0;
    int InFieldNumber = 0;
    int InFieldSize = 0;
};

struct TReadTableIntCommand final : ReadTableCommand
{
    void Decode(ByteView data) override;

    int OutValue = 0;
};

struct TReadTableStrCommand final : ReadTableCommand
{
    void Decode(ByteView data) override;

    std::wstring OutValue;
};

} // namespace tovex
