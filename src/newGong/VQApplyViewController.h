#pragma once

#include "VQBaseViewController.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

class VQRichTextView;

// The sign-up for one experience product: the number of shares, the contact and the
// agreement to the explanation. Sends nothing: a valid form goes on to the confirmation.
class VQApplyViewController final : public VQBaseViewController
{
    Q_OBJECT
public:
    explicit VQApplyViewController(QWidget *parent = nullptr);

    // The product, extended with num, contactPeopleStr, contactPhoneStr and emailStr on going on.
    QJsonObject mdic;
    int shareCount() const { return m_count; }
    bool isAgreed() const { return m_agreed; }

    QScrollArea *orderScroll = nullptr;
    QWidget *orderView = nullptr;
    QWidget *introduceView = nullptr;
    QLabel *nameLab = nullptr;
    QLabel *basicPriceLab = nullptr;
    VQRichTextView *longDescLab = nullptr;
    QPushButton *reduceButton = nullptr;
    QPushButton *addButton = nullptr;
    QLabel *shareLab = nullptr;
    QLineEdit *contactPeopleTextField = nullptr;
    QLineEdit *contactPhoneTextField = nullptr;
    QLineEdit *emailTextField = nullptr;
    QLabel *readFlagImageView = nullptr;
    QPushButton *explainButton = nullptr;
    QPushButton *nextButton = nullptr;

    void viewDidLoad() override;
    void reduceClick();
    void addClick();
    void tapReadDelegateFlagImageView();
    void explainClick();
    void nextClick();
    void tapBackView();
    bool checkOption();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setAgreed(bool agreed);
    void showCount();
    int m_count = 1;
    bool m_agreed = true;
};
