"""What tools/texts takes for a translatable text, and what its check lets through."""

import contextlib
import importlib.machinery
import importlib.util
import io
import tempfile
import unittest
from pathlib import Path

_loader = importlib.machinery.SourceFileLoader("texts", str(Path(__file__).with_name("texts")))
texts = importlib.util.module_from_spec(importlib.util.spec_from_loader("texts", _loader))
_loader.exec_module(texts)

SOURCE = r'''
// GetRes(L"commented out")
/* Translatable(L"also commented out") */
#include "foundation/translation.h"
const auto joined = GetRes(L"Первая часть, "
                           L"вторая часть");
const auto either = GetRes(open ? L"Открыт" : L"Закрыт");
const auto nested = GetRes(Format(L"не текст каталога %d", 1));
constexpr std::wstring_view marked[] = {Translatable(L"Приход"), L"не помечен"};
const auto escaped = GetRes(L"Строка \"в кавычках\"\nи вторая");
const auto raw = Translatable(LR"(Сырой "текст")");
const auto blank = GetRes(L"%s: %d");
auto page = Page(L"Заголовок", {{.Name = L"edtName", .Label = L"Метка:", .Type = Kind::Edit, .Remark = L"Пояснение"},
                              {.Name = L"cbList", .Items = {L"Первый", Translatable(L"Второй")}, .Browse = L"Обзор"},
                              {.Name = L"lblDigits", .Label = Describe(L"Не метка")}});
TCPParamsPage::TCPParamsPage() : ConnectionPage(L"TCP", Rows(), 6, L"Первая строка", L"вторая строка") {}
Dialog::Dialog() : Dialog(L"", 100, 100) {}
const auto local = std::make_unique<ConnectionPage>(L"Локально", Rows(), 1, L"Для COM-порта", L"");
const auto answer = GetRes(L"yes or no", L"Нет") + GetRes(L"Нет") + GetRes(L"yes or no", Name(L"не текст"));
'''

EXPECTED = [
    "Первая часть, вторая часть",
    "Открыт",
    "Закрыт",
    "Приход",
    'Строка "в кавычках"\nи вторая',
    'Сырой "текст"',
    "Заголовок",
    "Метка:",
    "Пояснение",
    "Первый",
    "Второй",
    "TCP",
    "Первая строка",
    "вторая строка",
    "Локально",
    "Для COM-порта",
    "yes or no\x04Нет",
    "Нет",
]


class Extraction(unittest.TestCase):
    def test_takes_marked_texts_and_those_the_form_kit_translates(self):
        self.assertEqual([text for text, _line in texts.texts_of(SOURCE)], EXPECTED)

    def test_gives_the_line_where_a_text_begins(self):
        lines = dict(texts.texts_of(SOURCE))
        self.assertEqual(lines["Первая часть, вторая часть"], 5)
        self.assertEqual(lines["Первый"], 14)


def catalogue(entries):
    def entry(key, value):
        context, separator, text = key.rpartition(texts.CONTEXT_SEPARATOR)
        return (f"\nmsgctxt {texts.po_quote(context)}" if separator else "") + \
            f"\nmsgid {texts.po_quote(text)}\nmsgstr {texts.po_quote(value)}\n"

    return texts.HEADER + "".join(entry(key, value) for key, value in entries.items())


class Check(unittest.TestCase):
    def setUp(self):
        folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.sources = folder / "src"
        (self.sources / "engine").mkdir(parents=True)
        (self.sources / "engine" / "status.cpp").write_text(
            '\nRaiseError(-1, GetRes(L"Нет связи"));\n'
            'Format(GetRes(L"Ошибка %d в \\"%s\\"\\n"), code, name);\n'
            'Format(GetRes(L"Накопление в {n} отдел"), n);\n'
            'GetRes(L"Нет") + GetRes(L"yes or no", L"Нет");\n', encoding="utf-8")
        self.po = folder / "en.po"

    def check(self, entries):
        self.po.write_text(catalogue(entries), encoding="utf-8")
        output = io.StringIO()
        with contextlib.redirect_stdout(output):
            result = texts.check(self.po, self.sources)
        return result, output.getvalue()

    COMPLETE = {"Нет связи": "No connection", 'Ошибка %d в "%s"\n': 'Error %d in "%s"\n',
                "Накопление в {n} отдел": "Department {n}", "Нет": "None", "yes or no\x04Нет": "No"}

    def test_passes_a_complete_catalogue(self):
        self.assertEqual(self.check(self.COMPLETE), (0, ""))

    def test_names_each_text_without_a_translation_and_where_it_is_used(self):
        result, output = self.check({"Нет связи": "", "Накопление в {n} отдел": "Department {n}", "Нет": "None"})
        self.assertEqual(result, 1)
        self.assertIn("src/engine/status.cpp:2: no English text for 'Нет связи'", output)
        self.assertIn("src/engine/status.cpp:3: no English text for 'Ошибка %d в \"%s\"\\n'", output)
        self.assertIn("src/engine/status.cpp:5: no English text for 'Нет' in the context 'yes or no'", output)
        self.assertIn("3 texts untranslated, 0 with other placeholders", output)

    def test_refuses_a_translation_whose_placeholders_differ(self):
        for wrong in ('Error %s in "%d"\n', 'Error %d\n', 'Error %d in "%s" %%\n'):
            with self.subTest(wrong):
                result, output = self.check({**self.COMPLETE, 'Ошибка %d в "%s"\n': wrong})
                self.assertEqual(result, 1)
                self.assertIn("src/engine/status.cpp:3: the English text of", output)
        result, output = self.check({**self.COMPLETE, "Накопление в {n} отдел": "Department {number}"})
        self.assertIn("src/engine/status.cpp:4: the English text of", output)

    def test_update_keeps_translations_and_adds_what_is_missing(self):
        self.po.write_text(catalogue({"Нет связи": "No connection", "Удалённый текст": "Gone", "yes or no\x04Нет": "No"}),
                           encoding="utf-8")
        texts.update(self.po, self.sources)
        self.assertEqual(texts.read_catalogue(self.po), {"Нет связи": "No connection", 'Ошибка %d в "%s"\n': "",
                                                         "Накопление в {n} отдел": "", "Нет": "", "yes or no\x04Нет": "No"})
        written = self.po.read_text(encoding="utf-8")
        self.assertIn("\n# src/engine\n", written)
        self.assertIn('\nmsgctxt "yes or no"\nmsgid "Нет"\nmsgstr "No"\n', written)


if __name__ == "__main__":
    unittest.main()
