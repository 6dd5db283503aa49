// Names for the FFD tags that the driver itself reads or writes. The dictionary knows many more by number.
#pragma once

namespace tovex
{

struct FfdTag
{
    static constexpr int RegistrationReport = 1;
    static constexpr int OFDTicket = 107; // only in archive reports
    static constexpr int TransferOperatorAddress = 1005;
    static constexpr int CustomerContact = 1008;
    static constexpr int SaleAddress = 1009;
    static constexpr int DateAndTime = 1012;
    static constexpr int TransferOperatorINN = 1016;
    static constexpr int OFDINN = 1017;
    static constexpr int Cashier = 1021;
    static constexpr int Quantity = 1023;
    static constexpr int TransferOperatorName = 1026;
    static constexpr int MachineNumber = 1036;
    static constexpr int PayingAgentOperation = 1044;
    static constexpr int CalculationType = 1054;
    static constexpr int AppliedTaxSystem = 1055;
    static constexpr int AgentSign = 1057;
    static constexpr int TaxSystems = 1062;
    static constexpr int PayingAgentPhone = 1073;
    static constexpr int PaymentOperatorPhone = 1074;
    static constexpr int TransferOperatorPhone = 1075;
    static constexpr int DocumentFiscalSign = 1077;
    static constexpr int OFDFiscalSign = 1078;
    static constexpr int CashlessPaymentAmount = 1082;
    static constexpr int UserAttribute = 1084;
    static constexpr int UserAttributeName = 1085;
    static constexpr int UserAttributeValue = 1086;
    static constexpr int FirstUnsentDocumentDate = 1098;
    static constexpr int SenderEmail = 1117;
    static constexpr int ReceiptVATAmount = 1119;
    static constexpr int InternetSale = 1125;
    static constexpr int ItemCode = 1162;
    static constexpr int SupplierPhone = 1171;
    static constexpr int CorrectionType = 1173;
    static constexpr int CorrectionBasisName = 1177;
    static constexpr int CorrectedSaleDate = 1178;
    static constexpr int TaxOrderNumber = 1179;
    static constexpr int SalePlace = 1187;
    static constexpr int DeviceFFDVersion = 1189;
    static constexpr int StorageFFDVersion = 1190;
    static constexpr int AdditionalItemAttribute = 1191;
    static constexpr int AdditionalReceiptAttribute = 1192;
    static constexpr int MeasureUnitName = 1197;
    static constexpr int CashierINN = 1203;
    static constexpr int RegistrationChangeReasons = 1205;
    static constexpr int FFDVersion = 1209;
    static constexpr int ItemAgentSign = 1222;
    static constexpr int AgentData = 1223;
    static constexpr int SupplierData = 1224;
    static constexpr int SupplierName = 1225;
    static constexpr int SupplierINN = 1226;
    static constexpr int CustomerName = 1227;
    static constexpr int CustomerINN = 1228;
    static constexpr int Excise = 1229;
    static constexpr int CountryOfOrigin = 1230;
    static constexpr int CustomsDeclaration = 1231;
    static constexpr int CashlessPayments = 1234;
    static constexpr int CashlessPayment = 1235;
    static constexpr int CashlessPaymentMethod = 1236;
    static constexpr int CashlessPaymentID = 1237;
    static constexpr int CashlessPaymentDetails = 1238;
    static constexpr int CustomerBirthDate = 1243;
    static constexpr int CustomerCitizenship = 1244;
    static constexpr int CustomerDocumentType = 1245;
    static constexpr int CustomerDocumentData = 1246;
    static constexpr int CustomerAddress = 1254;
    static constexpr int CustomerData = 1256;
    static constexpr int ItemIndustryAttribute = 1260;
    static constexpr int ReceiptIndustryAttribute = 1261;
    static constexpr int IndustryAuthorityID = 1262;
    static constexpr int IndustryDocumentDate = 1263;
    static constexpr int IndustryDocumentNumber = 1264;
    static constexpr int IndustryAttributeValue = 1265;
    static constexpr int OperationalAttribute = 1270;
    static constexpr int OperationID = 1271;
    static constexpr int OperationData = 1272;
    static constexpr int OperationDateTime = 1273;
    static constexpr int FractionalQuantity = 1291;
    static constexpr int Numerator = 1293;
    static constexpr int Denominator = 1294;
    static constexpr int UnrecognizedItemCode = 1300;
    static constexpr int MeasureUnit = 2108;
    static constexpr int ReportedItemStatus = 2109;
    static constexpr int AssignedItemStatus = 2110;
};

} // namespace tovex
