' A sale of two items, paid partly in cash and partly by card, on a register reached over TCP.
'
'     cscript //nologo receipt.vbs [PORT [ADDRESS]]
Option Explicit
Dim ecr
Set ecr = CreateObject("Addin.Tovex")
ecr.ConnectionType = 6 ' a TCP socket
ecr.UseIPAddress = True
ecr.IPAddress = "127.0.0.1"
ecr.TCPPort = 7778
If WScript.Arguments.Count > 0 Then ecr.TCPPort = WScript.Arguments(0)
If WScript.Arguments.Count > 1 Then ecr.IPAddress = WScript.Arguments(1)
ecr.Password = 30 ' the system administrator's
Check ecr.Connect()

ecr.CheckType = 0 ' a sale
Check ecr.OpenCheck()
Sell "Хлеб ржаной", 45.9, 2
Sell "Молоко 3,2%", 89.9, 1

ecr.Summ1 = 110 ' in cash
ecr.Summ2 = 81.7 ' by card
ecr.TaxType = 1 ' the general taxation system
ecr.StringForPrinting = "" ' no closing line
Check ecr.FNCloseCheckEx()
WScript.Echo "Fiscal document " & ecr.DocumentNumber & ", fiscal sign " & ecr.FiscalSignAsString & ", change " & ecr.Change
ecr.Disconnect

Sub Sell(name, price, quantity)
    ecr.CheckType = 1 ' income
    ecr.StringForPrinting = name
    ecr.Price = price
    ecr.Quantity = quantity
    ecr.Summ1Enabled = False ' the register works the sum out
    ecr.TaxValueEnabled = False
    ecr.Tax1 = 1 ' VAT 20%
    ecr.Department = 1
    ecr.PaymentTypeSign = 4 ' paid in full
    ecr.PaymentItemSign = 1 ' goods
    Check ecr.FNOperation()
End Sub

Sub Check(result)
    If result <> 0 Then Err.Raise vbObjectError + 1, , result & " " & ecr.ResultCodeDescription
End Sub
