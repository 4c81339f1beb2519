#pragma once
#include <QString>
#include <stdexcept>

// A database failure with the server's (or client's) own text and codes.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &text, int sqlcode = 0, long gdscode = 0)
        : std::runtime_error(text.toStdString()), m_text(text), m_sqlcode(sqlcode), m_gdscode(gdscode)
    {
    }
    QString text() const { return m_text; }
    int sqlcode() const { return m_sqlcode; }
    long gdscode() const { return m_gdscode; }

private:
    QString m_text;
    int m_sqlcode;
    long m_gdscode;
};
