object WelcomeForm: TWelcomeForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Welcome'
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
    object TarnLabel: TRotate3DLabel
      Left = 8
      Top = 21
      Width = 170
      Height = 16
      Caption = 'TARN Deployment Software'
      Font.Charset = ANSI_CHARSET
      Font.Color = clGray
      Font.Height = -11
      Font.Name = 'Arial'
      Font.Style = [fsBold]
      ParentFont = False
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
    object CancelBtn: TTranslateBitBtn
      Left = 382
      Top = 17
      Width = 80
      Height = 25
      Caption = 'Cancel'
      Cancel = True
      GLID = 6
      OnClick = CancelBtnClick
    end
  end
  object ContentPanel: TPanel
    Left = 136
    Top = 0
    Width = 334
    Height = 316
    Align = alClient
    BevelOuter = bvNone
    object Label1: TTranslateLabel
      Left = 12
      Top = 16
      Width = 310
      Height = 16
      AutoSize = False
      Caption = 'This program will install the software on your computer.'
      GLID = 10
    end
    object Label2: TTranslateLabel
      Left = 12
      Top = 44
      Width = 310
      Height = 72
      AutoSize = False
      Caption = 'It is strongly recommended that you exit all Windows programs before running this setup. If you need to close any programs, click Cancel to quit the setup and then close the programs.'
      WordWrap = True
      GLID = 11
    end
    object Label3: TTranslateLabel
      Left = 12
      Top = 124
      Width = 310
      Height = 16
      AutoSize = False
      Caption = 'Click Next to continue with the installation.'
      GLID = 12
    end
    object Label4: TTranslateLabel
      Left = 12
      Top = 148
      Width = 310
      Height = 16
      AutoSize = False
      Caption = ''
      GLID = 0
    end
    object Label5: TTranslateLabel
      Left = 12
      Top = 168
      Width = 310
      Height = 16
      AutoSize = False
      Caption = ''
      GLID = 0
    end
  end
end
