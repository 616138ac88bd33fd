// A small "key = value" file with [sections], for the sample's sources.
#pragma once
#include <map>
#include <string>

typedef std::map<std::string, std::map<std::string, std::string>> IniFile;

bool IniLoad(const char* szPath, IniFile* pIni, std::string* pError);
std::string IniString(const IniFile& ini, const char* szSection, const char* szKey, const char* szDefault);
int IniInt(const IniFile& ini, const char* szSection, const char* szKey, int iDefault);
