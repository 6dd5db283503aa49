// Hands the register a whole receipt as one JSON document, and prints the register's answer.
//
//     cscript //nologo declarative.js receipt.json [PORT [ADDRESS]]
var arguments = WScript.Arguments;
var ecr = new ActiveXObject("Addin.Tovex");
ecr.ConnectionType = 6; // a TCP socket
ecr.UseIPAddress = true;
ecr.IPAddress = arguments.length > 2 ? arguments(2) : "127.0.0.1";
ecr.TCPPort = arguments.length > 1 ? arguments(1) : 7778;
ecr.SysAdminPassword = 30;

var file = new ActiveXObject("ADODB.Stream"); // reads UTF-8, which the file system object cannot
ecr.DeclarativeInput = readUtf8(arguments(0));
var result = ecr.RenderDeclarativeDocument();
WScript.Echo(ecr.DeclarativeOutput);
WScript.Quit(result == 0 ? 0 : 1);

function readUtf8(path) {
    var stream = new ActiveXObject("ADODB.Stream");
    stream.Type = 2; // text
    stream.Charset = "utf-8";
    stream.Open();
    stream.LoadFromFile(path);
    var text = stream.ReadText();
    stream.Close();
    return text;
}
