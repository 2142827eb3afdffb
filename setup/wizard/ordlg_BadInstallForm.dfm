object BadInstallForm: TBadInstallForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Setup incomplete'
  ClientHeight = 368
  ClientWidth = 470
  Font.Charset = ANSI_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Arial'
  Font.Style = []
  FormStyle = fsStayOnTop
  Position = poScreenCenter
  Scaled = False
  OnCreate = FormCreate
  object LeftPanel: TPanel
    Left = 0
    Top = 0
    Width = 136
    Height = 316
    Align = alLeft
    BevelOuter = bvNone
    object ThemeBitmap: TImage
      Left = 0
      Top = 0
      Width = 136
      Height = 316
      Align = alClient
      Center = True
    end
  end
  object BottomPanel: TPanel
    Left = 0
    Top = 316
    Width = 470
    Height = 52
    Align = alBottom
    BevelOuter = bvNone
    object Bevel1: TBevel
      Left = 8
      Top = 6
      Width = 454
      Height = 2
      Shape = bsTopLine
    end
    object BackBtn: TTranslateBitBtn
      Left = 206
      Top = 17
      Width = 80
      Height = 25
      Caption = '< Previous'
      GLID = 4
      OnClick = BackBtnClick
    end
    object ProceedBtn: TTranslateBitBtn
      Left = 286
      Top = 17
      Width = 80
      Height = 25
      Caption = 'Next >'
      Default = True
      GLID = 5
      OnClick = ProceedBtnClick
    end
    object FinishBtn: TTranslateBitBtn
      Left = 382
      Top = 17
      Width = 80
      Height = 25
      Caption = 'Finish'
      Default = True
      GLID = 72
      OnClick = ProceedBtnClick
    end
  end
  object ContentPanel: TPanel
    Left = 136
    Top = 0
    Width = 334
    Height = 316
    Align = alClient
    BevelOuter = bvNone
    object TopLabel: TTranslateLabel
      Left = 12
      Top = 16
      Width = 310
      Height = 48
      AutoSize = False
      Caption = 'This software has not been properly installed and will not work correctly if you try to use it.'
      WordWrap = True
      GLID = 60
    end
  end
end
