// Hands the register a whole receipt as one JSON document, and prints the register's answer.
//
//     cscript //nologo declarative.js [PORT [ADDRESS]]
var arguments = WScript.Arguments;
var ecr = new ActiveXObject("Addin.Tovex");
ecr.ConnectionType = 6; // a TCP socket
ecr.UseIPAddress = true;
ecr.IPAddress = arguments.length > 1 ? arguments(1) : "127.0.0.1";
ecr.TCPPort = arguments.length > 0 ? arguments(0) : 7778;
ecr.SysAdminPassword = 30;

ecr.DeclarativeInput =
    '{"operation_type": "in", "tax_system_type": 1, "cashier": "Петрова А. В.",' +
    ' "customer": {"name": "ООО «Ромашка»", "inn": "7701234567"},' +
    ' "total_cash": 110, "total_cashless": 81.7,' +
    ' "items": [' +
    '   {"name": "Хлеб ржаной", "price": 45.9, "quantity": 2, "vat_type": 1},' +
    '   {"name": "Молоко 3,2%", "price": 89.9, "quantity": 1, "vat_type": 1}]}';
var result = ecr.RenderDeclarativeDocument();
WScript.Echo(ecr.DeclarativeOutput);
WScript.Quit(result == 0 ? 0 : 1);
