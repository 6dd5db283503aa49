// A sale of two items, paid partly in cash and partly by card, on a register reached over TCP.
//
//     cscript //nologo receipt.js [PORT [ADDRESS]]
var arguments = WScript.Arguments;
var ecr = new ActiveXObject("Addin.Tovex");
ecr.ConnectionType = 6; // a TCP socket
ecr.UseIPAddress = true;
ecr.IPAddress = arguments.length > 1 ? arguments(1) : "127.0.0.1";
ecr.TCPPort = arguments.length > 0 ? arguments(0) : 7778;
ecr.Password = 30; // the system administrator's
check(ecr.Connect());

ecr.CheckType = 0; // a sale
check(ecr.OpenCheck());
sell("Хлеб ржаной", 45.9, 2);
sell("Молоко 3,2%", 89.9, 1);

ecr.Summ1 = 110; // in cash
ecr.Summ2 = 81.7; // by card
ecr.TaxType = 1; // the general taxation system
ecr.StringForPrinting = ""; // no closing line
check(ecr.FNCloseCheckEx());
WScript.Echo("Fiscal document " + ecr.DocumentNumber + ", fiscal sign " + ecr.FiscalSignAsString + ", change " + ecr.Change);
ecr.Disconnect();

function sell(name, price, quantity) {
    ecr.CheckType = 1; // income
    ecr.StringForPrinting = name;
    ecr.Price = price;
    ecr.Quantity = quantity;
    ecr.Summ1Enabled = false; // the register works the sum out
    ecr.TaxValueEnabled = false;
    ecr.Tax1 = 1; // VAT 20%
    ecr.Department = 1;
    ecr.PaymentTypeSign = 4; // paid in full
    ecr.PaymentItemSign = 1; // goods
    check(ecr.FNOperation());
}

function check(result) {
    if (result != 0)
        throw new Error(result + " " + ecr.ResultCodeDescription);
}
